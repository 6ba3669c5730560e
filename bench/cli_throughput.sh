#!/usr/bin/env bash
# Throughput and start-up of quorvel-gen, by hand (not part of CI):
#
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
#   cmake --build build/release --target quorvel-gen
#   bench/cli_throughput.sh [BUILD_DIR] [RUNS]
#
# Builds a 64 MiB template with one marker about every 60 bytes and a one-file catalogue
# in a temporary folder, then times `quorvel-gen generate` on it against one `perl -pe`
# process doing the same substitution (a hash of the same symbols, CRLF output), checks
# that both produce the same bytes, and prints the median wall times, the median CPU
# times (user + system, steadier on a busy machine) and their ratios. Last, the median
# start-up time of `quorvel-gen generate` on a one-line component.
# Targets: at least 10 times perl's throughput; start-up under 20 ms.
set -euo pipefail

build=${1:-build/release}
runs=${2:-5}
program=$(realpath "$build/stage/quorvel-gen")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

symbols=(
  partname=MyDrawingPart filename=mydrawpt category=Drawing kind=MyCompany:Kind:Drawing
  "displayname=My Drawing Part" "author=A. N. Author" "company=My Company Ltd." years=1995-1996
  parentname=ContainerPart parentfilename=cntnrprt
)
set_arguments=()
for symbol in "${symbols[@]}"; do set_arguments+=(--set "$symbol"); done

source "$(dirname "$0")/template_workspace.sh"
make_template_workspace "$work" 64
printf 'Template: small\r\nDescription: Small\r\nFile: small.tpl %%%%filename%%%%.txt\r\n' >>"$work/install/QUORVEL.DAT"
printf '// %%%%partname%%%% by %%%%author%%%%\n' >"$work/install/small.tpl"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs a command and appends "wall cpu" in seconds to the file named first.
timed() {
  local log=$1 TIMEFORMAT='%R %U %S'
  shift
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }' >>"$log"
}

generate() {
  "$program" generate --catalogue "$work/install/QUORVEL.DAT" --profile "$work/profile.ini" \
    --template "$1" "${set_arguments[@]}" --output "$work/out"
}

substitute() {
  perl -pe 'BEGIN { %h = map { split /=/, $_, 2 } @ARGV; @ARGV = () }
    s/%%(?:(upper|lower)\((\w+)\)|(\w+))%%/defined $3 ? $h{$3} : $1 eq "upper" ? uc $h{$2} : lc $h{$2}/ge;
    s/\n/\r\n/' "${symbols[@]}" <"$work/install/big.tpl" >"$work/perl.out"
}

for ((run = 0; run < runs; ++run)); do
  timed "$work/ours" generate 0
  timed "$work/theirs" substitute
done
cmp -s "$work/out/mydrawpt/mydrawpt.out" "$work/perl.out" || { echo "quorvel-gen and perl disagree" >&2; exit 1; }
for ((run = 0; run < 21; ++run)); do timed "$work/startup" generate 1; done

ours_wall=$(cut -d' ' -f1 "$work/ours" | median)
ours_cpu=$(cut -d' ' -f2 "$work/ours" | median)
theirs_wall=$(cut -d' ' -f1 "$work/theirs" | median)
theirs_cpu=$(cut -d' ' -f2 "$work/theirs" | median)
startup=$(cut -d' ' -f1 "$work/startup" | median)
bytes=$(stat -c %s "$work/install/big.tpl")
markers=$(grep -c '%%' "$work/install/big.tpl")
awk -v b="$bytes" -v m="$markers" -v ow="$ours_wall" -v oc="$ours_cpu" -v tw="$theirs_wall" \
  -v tc="$theirs_cpu" -v s="$startup" -v r="$runs" 'BEGIN {
  mib = b / 1048576
  printf "template:             %.1f MiB, %d markers (one per %.0f bytes)\n", mib, m, b / m
  printf "quorvel-gen generate: wall %.3f s (%.0f MiB/s), cpu %.3f s  (medians of %d)\n", ow, mib / ow, oc, r
  printf "perl -pe:             wall %.3f s (%.0f MiB/s), cpu %.3f s  (medians of %d)\n", tw, mib / tw, tc, r
  printf "ratio:                %.1fx perl by wall time, %.1fx by cpu time (target: at least 10x)\n", tw / ow, tc / oc
  printf "start-up:             %.1f ms wall (median of 21; target: under 20 ms)\n", s * 1000
}'
