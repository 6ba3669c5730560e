#!/usr/bin/env bash
# Instructions spent on one template expansion, counted by callgrind, by hand (not part
# of CI). Unlike times, the count repeats exactly from run to run, so it compares two
# builds even on a busy machine:
#
#   bench/callgrind_expand.sh [BUILD_DIR] [MIB]
#
# Builds a template of MIB MiB (8 unless given) with one marker about every 60 bytes, as
# bench/cli_throughput.sh does, runs `quorvel-gen generate` on it under callgrind and
# prints the instructions counted inside Generator::GenerateFileFromFile and in the
# whole process.
set -euo pipefail

build=${1:-build/release}
mib=${2:-8}
program=$(realpath "$build/stage/quorvel-gen")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/template_workspace.sh"
make_template_workspace "$work" "$mib"

# Counts instructions with the given callgrind options; prints the total.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
    "$program" generate --catalogue "$work/install/QUORVEL.DAT" --profile "$work/profile.ini" --template 0 \
    --set partname=MyDrawingPart --set filename=mydrawpt --set category=Drawing \
    --set kind=MyCompany:Kind:Drawing --set "displayname=My Drawing Part" --set "author=A. N. Author" \
    --set "company=My Company Ltd." --set years=1995-1996 --set parentname=ContainerPart \
    --set parentfilename=cntnrprt --output "$work/out" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

expansion=$(count --toggle-collect='Generator::GenerateFileFromFile*')
whole=$(count)
bytes=$(stat -c %s "$work/install/big.tpl")
awk -v b="$bytes" -v e="$expansion" -v w="$whole" 'BEGIN {
  printf "template:  %.1f MiB\n", b / 1048576
  printf "expansion: %d instructions (%.2f per template byte)\n", e, e / b
  printf "process:   %d instructions\n", w
}'
