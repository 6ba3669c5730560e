#!/usr/bin/env bash
# Updating a component after its template changed, against generating it afresh, by hand
# (not part of CI):
#
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
#   cmake --build build/release --target quorvel-gen
#   bench/cli_update.sh [BUILD_DIR] [RUNS]
#
# Lays out the template of cli_many_files.sh (2,000 files of about 2 KiB, a few markers
# each) and a 200-file one of the same kind in a temporary folder, with a template store
# of its own (XDG_DATA_HOME), and generates a component from each. Then changes every
# 10th template file near its top, and edits a different tenth of the generated files
# (every 10th from the 5th, appending a line) plus every 100th (a line near the bottom),
# so 20 files change on both sides and every merge is clean. Times `quorvel-gen update`
# of the 2,000-file component against a fresh `quorvel-gen generate` of the changed
# template, whole process, the commands taking turns; the component and the store are
# put back as they were before each run, untimed. Prints the medians and the median of
# the runs' own ratios, and the peak memory (max RSS) of update for both trees: the
# peaks should be close, as update holds one file's versions at a time, not the tree's.
# Before timing, one update is checked by what it reports, by `quorvel-gen status`, and
# against a fresh generate with the user's edits made again (the same bytes), or the
# script fails.
# Target: update within 2x of generate.
set -euo pipefail

build=${1:-build/release}
runs=${2:-7}
program=$(realpath "$build/stage/quorvel-gen")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"

fail() {
  echo "cli_update.sh: $*" >&2
  exit 1
}

mkdir -p "$work/install/many" "$work/install/small" "$work/data"
printf '[Quorvel]\n' >"$work/profile.ini"
template() {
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
    }' "$1" "$2"
}
template "$work/install/many" 2000
template "$work/install/small" 200
catalogue() {
  local folder=$1 count=$2
  printf 'ToolName: Dravon Quorvel\r\nFileType: Template Definition File\r\nVersion: 0 6 0\r\n'
  printf 'Template: %s\r\nDescription: %s\r\n' "$folder" "$folder"
  for ((i = 1; i <= count; ++i)); do printf 'File: %s\\f%04d.tpl %%%%filename%%%%_%04d.txt\r\n' "$folder" $i $i; done
}
catalogue many 2000 >"$work/install/many.dat"
catalogue small 200 >"$work/install/small.dat"

generate() {
  mkdir -p "$2"
  "$program" generate --catalogue "$work/install/$1.dat" --profile "$work/profile.ini" --template 0 \
    --set partname=MyPart --set filename=mypart --set category=Drawing --set kind=My:Kind \
    --set "displayname=My Part" --set "author=A. N. Author" --output "$2"
}

# The template's change: line 2 of every 10th file, a marker in it.
change_template() {
  perl -e '
    my ($dir, $count) = @ARGV;
    for (my $i = 10; $i <= $count; $i += 10) {
      my $path = sprintf("%s/f%04d.tpl", $dir, $i);
      open(my $in, "<", $path) or die "$path: $!";
      my @lines = <$in>;
      close $in;
      $lines[1] = "    int value2 = compute(left, right) + offset + $i;  // revised in %%partname%%\n";
      open(my $out, ">", $path) or die "$path: $!";
      print $out @lines;
    }' "$1" "$2"
}

# The user's edits, far from the template's: a line appended to every 10th file from the
# 5th, line 39 changed in every 100th (which the template changes too).
edit_as_user() {
  perl -e '
    my ($dir, $count) = @ARGV;
    for my $i (1 .. $count) {
      next unless $i % 10 == 5 || $i % 100 == 0;
      my $path = sprintf("%s/mypart_%04d.txt", $dir, $i);
      open(my $in, "<", $path) or die "$path: $!";
      my @lines = <$in>;
      close $in;
      if ($i % 10 == 5) { push @lines, "    // kept by hand $i\n"; }
      else { $lines[38] = "    int value39 = compute(right, left) - offset;  // by hand $i\n"; }
      open(my $out, ">", $path) or die "$path: $!";
      print $out @lines;
    }' "$1" "$2"
}

# The component of each template as the user left it, and the store before any change.
for tree in many small; do
  generate "$tree" "$work/out-$tree" >/dev/null 2>&1
done
cp -a "$work/data" "$work/data-pristine"
change_template "$work/install/many" 2000
change_template "$work/install/small" 200
edit_as_user "$work/out-many/mypart" 2000
edit_as_user "$work/out-small/mypart" 200
cp -a "$work/out-many" "$work/pristine-many"
cp -a "$work/out-small" "$work/pristine-small"

restore() {
  rm -rf "$work/out-$1" "$work/data"
  cp -a "$work/pristine-$1" "$work/out-$1"
  cp -a "$work/data-pristine" "$work/data"
}

# One untimed update, checked: the template's changes reach every file, the user's
# edits stay, and nothing else moves.
status=0
"$program" update "$work/out-many/mypart" >"$work/update.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || { grep -Ev $'^(updated|merged|kept)\t' "$work/update.out" | head -20 >&2; fail "update exited $status, not 0"; }
count() { grep -c "^$1"$'\t' "$2" || true; }
updated=$(count updated "$work/update.out") merged=$(count merged "$work/update.out")
kept=$(count kept "$work/update.out")
if [ "$updated" -ne 180 ] || [ "$merged" -ne 20 ] || [ "$kept" -ne 200 ]; then
  fail "update reported $updated updated, $merged merged, $kept kept files, not 180, 20, 200"
fi
# Edited files make status exit 3; the template must be in step and only the edits stand out.
"$program" status "$work/out-many/mypart" >"$work/status.out" 2>&1 || status=$?
if [ "$status" -ne 3 ] || ! grep -q $'^template\tin step$' "$work/status.out" ||
  [ "$(count edited "$work/status.out")" -ne 220 ] || [ "$(count 'in step' "$work/status.out")" -ne 1780 ]; then
  grep -v $'^in step\t' "$work/status.out" | head -20 >&2
  fail "status after update is not 1,780 files in step and 220 edited"
fi
revised=$(grep -l 'revised in MyPart' "$work/out-many/mypart"/*.txt | wc -l)
[ "$revised" -eq 200 ] || fail "the template's change reached $revised files, not 200"
kept=$(grep -l 'by hand' "$work/out-many/mypart"/*.txt | wc -l)
[ "$kept" -eq 220 ] || fail "the user's edits survive in $kept files, not 220"
generate many "$work/expected" >/dev/null 2>&1
edit_as_user "$work/expected/mypart" 2000
diff -r --exclude=.quorvel "$work/expected/mypart" "$work/out-many/mypart" >/dev/null ||
  fail "the updated component differs from a fresh generate with the same edits"
rm -rf "$work/expected"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

timed() {
  local log=$1 TIMEFORMAT='%R'
  shift
  { time "$@" >/dev/null 2>&1; } 2>>"$log"
}

ours="$work/times-update" theirs="$work/times-generate"
: >"$ours"
: >"$theirs"
for ((run = 0; run < runs; ++run)); do
  restore many
  timed "$ours" "$program" update "$work/out-many/mypart"
  restore many
  rm -rf "$work/fresh/mypart"
  timed "$theirs" generate many "$work/fresh"
done
ratio=$(paste -d' ' "$ours" "$theirs" | awk '{ print ($2 > 0 ? $1 / $2 : 0) }' | median)
printf '2,000 files, 200 changed by the template, 220 by hand: generate %.1f ms, update %.1f ms, %.2fx (medians of %d)\n' \
  "$(median <"$theirs" | awk '{ print $1 * 1000 }')" "$(median <"$ours" | awk '{ print $1 * 1000 }')" "$ratio" "$runs"

# Peak memory: the median of three runs' max RSS.
peak() {
  local tree=$1 log="$work/peak-$1"
  : >"$log"
  for _ in 1 2 3; do
    restore "$tree"
    /usr/bin/time -f %M -a -o "$log" "$program" update "$work/out-$tree/mypart" >/dev/null 2>&1
  done
  median <"$log"
}
printf '\n%-12s %16s\n' "update of" "peak RSS (KiB)"
printf '%-12s %16s\n' "2,000 files" "$(peak many)"
printf '%-12s %16s\n' "200 files" "$(peak small)"
echo
echo "target: update within 2x of generate; peak memory about the same for both trees"
