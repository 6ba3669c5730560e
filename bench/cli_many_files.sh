#!/usr/bin/env bash
# Many small files against copying the same tree, by hand (not part of CI):
#
#   bench/cli_many_files.sh [BUILD_DIR] [RUNS]
#
# Lays out two templates in a temporary folder: "many", 2,000 files of about 2 KiB with
# a few markers each, and "few", 10 such files. Times `quorvel-gen generate` of each, whole
# process, against `cp -r` of the same template tree, the commands taking turns: once
# into a component directory that does not exist yet (the first Generate), once over the
# files the run before made (Generate again). Prints the medians and the median of the
# runs' own ratios. Targets: 2,000 files within 1.5x of cp -r, 10 files within 2x.
set -euo pipefail

build=${1:-build/release}
runs=${2:-9}
program=$(realpath "$build/stage/quorvel-gen")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/install/many" "$work/install/few" "$work/out"
printf '[Quorvel]\n' >"$work/profile.ini"
perl -e '
  my ($dir, $count) = @ARGV;
  my $body = "";
  for my $line (1 .. 40) {
    $body .= $line % 8 == 0 ? "    // %%partname%% in %%filename%% by %%author%%\n"
                            : "    int value$line = compute(left, right) + offset;\n";
  }
  for my $i (1 .. $count) {
    open(my $out, ">", sprintf("%s/f%04d.tpl", $dir, $i)) or die;
    print $out $body;
  }' "$work/install/many" 2000
cp "$work/install/many"/f000[1-9].tpl "$work/install/many/f0010.tpl" "$work/install/few/"
# A catalogue of its own for each, so that the small run does not read the large one's.
catalogue() {
  local folder=$1 count=$2
  printf 'ToolName: Dravon Quorvel\r\nFileType: Template Definition File\r\nVersion: 0 6 0\r\n'
  printf 'Template: %s\r\nDescription: %s\r\n' "$folder" "$folder"
  for ((i = 1; i <= count; ++i)); do printf 'File: %s\\f%04d.tpl %%%%filename%%%%_%04d.txt\r\n' "$folder" $i $i; done
}
catalogue many 2000 >"$work/install/many.dat"
catalogue few 10 >"$work/install/few.dat"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

timed() {
  local log=$1 TIMEFORMAT='%R'
  shift
  { time "$@" >/dev/null 2>&1; } 2>>"$log"
}

generate() {
  "$program" generate --catalogue "$work/install/$1.dat" --profile "$work/profile.ini" --template 0 \
    --set partname=MyPart --set filename=mypart --set category=Drawing --set kind=My:Kind \
    --set "displayname=My Part" --set "author=A. N. Author" --output "$work/out"
}

# One row: the template $1; fresh (remove the output first) or again.
row() {
  local folder=$1 mode=$2 ours="$work/ours-$1-$2" copy="$work/copy-$1-$2"
  : >"$ours"
  : >"$copy"
  for ((run = 0; run < runs; ++run)); do
    if [ "$mode" = fresh ]; then rm -rf "$work/out/mypart" "$work/copy"; fi
    timed "$ours" generate "$folder"
    timed "$copy" cp -rT "$work/install/$folder" "$work/copy"
  done
  local ratio
  ratio=$(paste -d' ' "$ours" "$copy" | awk '{ print ($2 > 0 ? $1 / $2 : 0) }' | median)
  printf '%-28s generate %.1f ms, cp -r %.1f ms, %.2fx (medians of %d)\n' "$folder ($mode):" \
    "$(median <"$ours" | awk '{ print $1 * 1000 }')" "$(median <"$copy" | awk '{ print $1 * 1000 }')" "$ratio" "$runs"
}

row many fresh
row many again
row few fresh
row few again
echo "targets: 2,000 files within 1.5x of cp -r, 10 files within 2x"
