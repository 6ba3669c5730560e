#!/usr/bin/env bash
# Throughput and start-up of quorvel-gen, by hand (not part of CI):
#
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
#   cmake --build build/release --target quorvel-gen
#   bench/cli_throughput.sh [BUILD_DIR] [RUNS]
#
# Builds a 64 MiB template with one marker about every 60 bytes and a one-file catalogue
# in a temporary folder, then times `quorvel-gen generate` on it against one `perl -pe`
# process doing the same substitution (a hash of the same symbols, line ends kept), checks
# that both produce the same bytes, and prints the median wall times, the median CPU
# times (user + system, steadier on a busy machine) and their ratios. Then the same
# against copying the bytes: `cat FILE > OUT`, which leaves them in the page cache, and
# `cat FILE > OUT && sync -d OUT`, which waits for the device as generate does (every
# generated file is synced before it replaces the old one); the ratios are the medians
# of the runs' own ratios, the commands taking turns. With strace on the machine, the
# share of generate's wall time spent in its sync calls and the rename. Last, the median
# start-up time of `quorvel-gen generate` on a one-line component.
# Targets: at least 10 times perl's throughput; within 1.3 times the copy's wall time;
# start-up under 20 ms.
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

# Runs quorvel-gen generate on template $1, under the command that comes after it if any.
generate() {
  local template=$1
  shift
  "$@" "$program" generate --catalogue "$work/install/QUORVEL.DAT" --profile "$work/profile.ini" \
    --template "$template" "${set_arguments[@]}" --output "$work/out"
}

substitute() {
  perl -pe 'BEGIN { %h = map { split /=/, $_, 2 } @ARGV; @ARGV = () }
    s/%%(?:(upper|lower)\((\w+)\)|(\w+))%%/defined $3 ? $h{$3} : $1 eq "upper" ? uc $h{$2} : lc $h{$2}/ge' \
    "${symbols[@]}" <"$work/install/big.tpl" >"$work/perl.out"
}

copy() { cat "$work/install/big.tpl" >"$work/copy.out"; }
copy_and_sync() { cat "$work/install/big.tpl" >"$work/copy.out" && sync -d "$work/copy.out"; }

for ((run = 0; run < runs; ++run)); do
  timed "$work/ours" generate 0
  timed "$work/theirs" substitute
  timed "$work/copy" copy
  timed "$work/synced" copy_and_sync
done
cmp -s "$work/out/mydrawpt/mydrawpt.out" "$work/perl.out" || { echo "quorvel-gen and perl disagree" >&2; exit 1; }
for ((run = 0; run < 21; ++run)); do timed "$work/startup" generate 1; done

# Seconds generate spends waiting for the device, one line per run: the write-back it
# starts, the sync and the rename (which frees the replaced file's pages and blocks).
sync_share=
if command -v strace >/dev/null; then
  for ((run = 0; run < runs; ++run)); do
    start=$(date +%s.%N)
    generate 0 strace -f --seccomp-bpf -T -e trace=fdatasync,sync_file_range,renameat -o "$work/trace" >/dev/null 2>&1
    end=$(date +%s.%N)
    # Lines as "PID CALL(...) = 0 <SECONDS>".
    awk -v w="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" '
      { t = $NF; gsub(/[<>]/, "", t) }
      $2 ~ /^fdatasync/ { f += t }
      $2 ~ /^renameat/ { r += t }
      $2 ~ /^sync_file_range/ { b += t }
      END { print f / w, r / w, b / w }' "$work/trace" >>"$work/share"
  done
  share() { cut -d' ' -f"$1" "$work/share" | median | awk '{ printf "%.0f%%", 100 * $1 }'; }
  sync_share="$(share 1) fdatasync, $(share 2) rename, $(share 3) starting write-back"
fi

ours_wall=$(cut -d' ' -f1 "$work/ours" | median)
ours_cpu=$(cut -d' ' -f2 "$work/ours" | median)
theirs_wall=$(cut -d' ' -f1 "$work/theirs" | median)
theirs_cpu=$(cut -d' ' -f2 "$work/theirs" | median)
startup=$(cut -d' ' -f1 "$work/startup" | median)
copy_wall=$(cut -d' ' -f1 "$work/copy" | median)
synced_wall=$(cut -d' ' -f1 "$work/synced" | median)
# Each run's ratio to the copy made next to it, then their median.
paired() { paste -d' ' "$work/ours" "$1" | awk '{ print ($3 > 0 ? $1 / $3 : 0) }' | median; }
to_copy=$(paired "$work/copy")
to_synced=$(paired "$work/synced")
bytes=$(stat -c %s "$work/install/big.tpl")
markers=$(grep -c '%%' "$work/install/big.tpl")
awk -v b="$bytes" -v m="$markers" -v ow="$ours_wall" -v oc="$ours_cpu" -v tw="$theirs_wall" \
  -v tc="$theirs_cpu" -v s="$startup" -v r="$runs" -v cw="$copy_wall" -v sw="$synced_wall" \
  -v rc="$to_copy" -v rs="$to_synced" -v share="$sync_share" 'BEGIN {
  mib = b / 1048576
  printf "template:             %.1f MiB, %d markers (one per %.0f bytes)\n", mib, m, b / m
  printf "quorvel-gen generate: wall %.3f s (%.0f MiB/s), cpu %.3f s  (medians of %d)\n", ow, mib / ow, oc, r
  printf "perl -pe:             wall %.3f s (%.0f MiB/s), cpu %.3f s  (medians of %d)\n", tw, mib / tw, tc, r
  printf "ratio:                %.1fx perl by wall time, %.1fx by cpu time (target: at least 10x)\n", tw / ow, tc / oc
  printf "cat > OUT:            wall %.3f s (%.0f MiB/s)  (median of %d)\n", cw, mib / cw, r
  printf "cat && sync -d:       wall %.3f s (%.0f MiB/s)  (median of %d)\n", sw, mib / sw, r
  printf "to the copy:          %.2fx cat by wall time (target: at most 1.3x), %.2fx cat with sync\n", rc, rs
  if (share != "") printf "waiting for the disk: %s of the wall time of generate (medians)\n", share
  printf "start-up:             %.1f ms wall (median of 21; target: under 20 ms)\n", s * 1000
}'
