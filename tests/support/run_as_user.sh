#!/usr/bin/env bash
# Runs the permission cases of a test program as an ordinary user. Root passes every
# permission check, so under root (as in CI) these cases would only ever skip; here
# they must run, and a skip counts as a failure.
#   run_as_user.sh TEST_PROGRAM GTEST_FILTER
set -euo pipefail
program=$1
filter=$2

# A copy in a folder of its own, which the ordinary user can reach wherever the build is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$program" "$work/"
runner=()
if [[ $(id -u) -eq 0 ]]; then
  runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
# The leak checker's suppressions travel with the copy for the same reason.
if [[ ${LSAN_OPTIONS-} =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}
fi
mkdir "$work/home"
chmod 777 "$work/home"

status=0
output=$(cd "$work" && env HOME="$work/home" TMPDIR=/tmp "${runner[@]}" "./$(basename "$program")" \
  --gtest_filter="$filter" 2>&1) || status=$?
printf '%s\n' "$output"
if ((status != 0)); then
  exit "$status"
fi
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "run_as_user.sh: a permission case skipped although it ran as $(id -un nobody 2>/dev/null || echo an ordinary user)" >&2
  exit 1
fi
if ! grep -qE '^\[  PASSED  \] [1-9]' <<<"$output"; then
  echo "run_as_user.sh: no case matched $filter" >&2
  exit 1
fi
