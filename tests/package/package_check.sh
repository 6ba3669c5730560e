#!/usr/bin/env bash
# Builds the Debian package, checks it with Debian's tools, installs it with apt, uses the
# installed programs by name and purges the package again, checking that nothing of it
# remains. Needs root (apt). Refuses to run while a quorvel package is installed, and
# purges what it installed whatever happens.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=tests/package

fail() {
  echo "package check: FAILED: $*" >&2
  exit 1
}
pass() { echo "package check: ok: $*"; }

[[ $(id -u) == 0 ]] || fail "needs root to install the package"
# One run at a time on a machine: the package is installed system-wide.
mkdir -p /run/lock
exec 9>/run/lock/quorvel-package-check.lock
flock -w 900 9 || fail "another package check still holds /run/lock/quorvel-package-check.lock"
if dpkg-query -W -f='${db:Status-Status}' quorvel 2>/dev/null | grep -qv '^not-installed$'; then
  fail "a quorvel package is already on this machine; remove it first (apt-get purge quorvel)"
fi

work=$(mktemp -d /tmp/quorvel-package-check.XXXXXX)
installed=false
tracer=""
cleanup() {
  local status=$?
  if [[ -n $tracer ]]; then
    local child
    for child in $(pgrep -P "$tracer" || true); do kill "$child" 2>/dev/null || true; done
    kill "$tracer" 2>/dev/null || true
    wait "$tracer" 2>/dev/null || true
  fi
  if $installed; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorvel >/dev/null 2>&1 || dpkg --purge quorvel >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# --- The package and what it says about itself -------------------------------------
deb=$(bash scripts/package.sh build/package | tail -n 1)
[[ -f $deb ]] || fail "scripts/package.sh made no package"
project_version=$(sed -n 's/^project(Quorvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $project_version ]] || fail "no version in project() of CMakeLists.txt"
[[ $(dpkg-deb -f "$deb" Package) == quorvel ]] || fail "the package is not named quorvel"
[[ $(dpkg-deb -f "$deb" Version) == "$project_version" ]] ||
  fail "package version $(dpkg-deb -f "$deb" Version) is not the project's $project_version"
[[ $(dpkg-parsechangelog -l packaging/changelog -S Version) == "$project_version" ]] ||
  fail "the changelog's latest entry is not $project_version"
grep -q "<release version=\"$project_version\"" packaging/*.metainfo.xml ||
  fail "the AppStream metadata lists no release $project_version"
for page in packaging/*.1; do
  grep -q "^\.TH .*\"Quorvel $project_version\"" "$page" || fail "$page does not say Quorvel $project_version"
done
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6help6 libqt6sql6-sqlite; do
  grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done
pass "package $(basename "$deb"), version $project_version, Depends: $depends"

# --- lintian: no error or warning; every override says why ---------------------------
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || {
  cat "$work/lintian" >&2
  fail "lintian found errors or warnings"
}
awk '/^#/ { reason = 1; next }
     /^[[:space:]]*$/ { reason = 0; next }
     !reason { print FILENAME ": override without a comment above it: " $0; bad = 1 }
     END { exit bad }' packaging/quorvel.lintian-overrides >&2 || fail "an override is not justified"
pass "lintian: no error or warning"

# --- Manual pages: render without warnings, and say what --help says ------------------
mkdir "$work/content"
dpkg-deb -x "$deb" "$work/content"
for page in quorvel quorvel-gen; do
  file=$work/content/usr/share/man/man1/$page.1.gz
  [[ -f $file ]] || fail "no manual page $page(1) in the package"
  MANWIDTH=80 man --warnings -l "$file" 2>"$work/man.err" >"$work/man.out" || fail "man cannot render $page(1)"
  [[ ! -s $work/man.err ]] || fail "man warns on $page(1): $(cat "$work/man.err")"
  zcat "$file" | groff -ww -man -z 2>"$work/man.err" && [[ ! -s $work/man.err ]] ||
    fail "groff warns on $page(1): $(cat "$work/man.err")"
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" FILES EXAMPLES; do
    grep -q "^$section\$" "$work/man.out" || fail "$page(1) has no $section section"
  done
  grep -q 'Quorvel.ini' "$work/man.out" || fail "$page(1) does not name the profile file"
  grep -q 'QUORVEL.DAT' "$work/man.out" || fail "$page(1) does not name the catalogue"
done
catalogue_page=$work/content/usr/share/man/man5/quorvel-catalogue.5.gz
[[ -f $catalogue_page ]] || fail "no manual page quorvel-catalogue(5) in the package"
MANWIDTH=80 man --warnings -l "$catalogue_page" 2>"$work/man.err" >"$work/man.out" || fail "man cannot render quorvel-catalogue(5)"
[[ ! -s $work/man.err ]] || fail "man warns on quorvel-catalogue(5): $(cat "$work/man.err")"
for keyword in ToolName FileType Version Template Description Text ParentClass ParentFileName File Symbol Sample Test; do
  grep -q "$keyword:" "$work/man.out" || fail "quorvel-catalogue(5) does not describe the keyword $keyword"
done
for symbol in toolname toolversion parentname parentfilename partname filename category kind displayname author \
  company years compiler runtimelib runtimepath toolkitpath publicpath outputpath; do
  grep -qw "$symbol" "$work/man.out" || fail "quorvel-catalogue(5) does not name the symbol $symbol"
done
[[ -f $work/content/usr/share/doc/quorvel/README.md.gz ]] || fail "no README in /usr/share/doc/quorvel"
generator=$work/content/usr/lib/quorvel/quorvel-gen
page_source=$(zcat "$work/content/usr/share/man/man1/quorvel-gen.1.gz" | sed 's/\\-/-/g')
for option in $("$generator" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$page_source" || fail "quorvel-gen(1) does not describe $option"
done
help_statuses=$("$generator" --help | sed -n '/^Exit status:/,$p' | sed -n 's/^  \([0-9]\+\) .*/\1/p' | sort -n | xargs)
page_statuses=$(sed -n '/^\.SH "EXIT STATUS"/,/^\.SH/p' <<<"$page_source" | sed -n 's/^\.B \([0-9]\+\)$/\1/p' | sort -n | xargs)
[[ -n $help_statuses && $help_statuses == "$page_statuses" ]] ||
  fail "quorvel-gen(1) lists exit statuses '$page_statuses', --help '$help_statuses'"
pass "manual pages render without warnings and cover every option and exit status"

# --- Install with apt; what it put where ---------------------------------------------
installed=true
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(realpath "$deb")" >"$work/apt" 2>&1 || {
  cat "$work/apt" >&2
  fail "apt-get cannot install the package"
}
dpkg-query -W -f='${db:Status-Status}' quorvel | grep -qx installed || fail "apt left quorvel not installed"
dpkg -L quorvel >"$work/owned"
for path in /usr/lib/quorvel/quorvel /usr/lib/quorvel/quorvel-gen /usr/lib/quorvel/libwemblet.so \
  /usr/lib/quorvel/QUORVEL.DAT /usr/lib/quorvel/QUORVEL.HLP /usr/share/applications/quorvel.desktop \
  /usr/share/icons/hicolor/16x16/apps/quorvel.png /usr/share/icons/hicolor/32x32/apps/quorvel.png \
  /usr/share/icons/hicolor/48x48/apps/quorvel.png /usr/share/icons/hicolor/64x64/apps/quorvel.png \
  /usr/share/icons/hicolor/128x128/apps/quorvel.png /usr/share/icons/hicolor/256x256/apps/quorvel.png \
  /usr/share/icons/hicolor/scalable/apps/quorvel.svg /usr/share/metainfo/example.quorvel.Quorvel.metainfo.xml \
  /usr/share/man/man1/quorvel.1.gz /usr/share/man/man1/quorvel-gen.1.gz \
  /usr/share/bash-completion/completions/quorvel-gen /usr/share/doc/quorvel/copyright \
  /usr/share/doc/quorvel/changelog.gz; do
  [[ -f $path ]] && grep -qx "$path" "$work/owned" || fail "$path is not installed by the package"
done
for program in quorvel quorvel-gen; do
  [[ $(PATH=/usr/bin command -v "$program") == /usr/bin/$program ]] || fail "$program is not in /usr/bin"
  [[ $(readlink -f "/usr/bin/$program") == /usr/lib/quorvel/$program ]] || fail "/usr/bin/$program does not lead to /usr/lib/quorvel"
done
pass "installed with apt: $(grep -c . "$work/owned") paths"

desktop-file-validate /usr/share/applications/quorvel.desktop >"$work/desktop" 2>&1 && [[ ! -s $work/desktop ]] ||
  fail "desktop-file-validate: $(cat "$work/desktop")"
appstreamcli validate --no-net /usr/share/metainfo/example.quorvel.Quorvel.metainfo.xml >"$work/appstream" 2>&1 || {
  cat "$work/appstream" >&2
  fail "appstreamcli validate found problems"
}
! grep -q '^[EW]:' "$work/appstream" || fail "appstreamcli validate: $(cat "$work/appstream")"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' /usr/share/metainfo/example.quorvel.Quorvel.metainfo.xml)
[[ -f /usr/share/applications/$launchable ]] || fail "the metadata launches '$launchable', which is not installed"
pass "desktop entry and AppStream metadata validate"

# --- quorvel-gen by name against the installed catalogue -----------------------------
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/out"
chmod 700 "$XDG_RUNTIME_DIR"
catalogue=/usr/lib/quorvel/QUORVEL.DAT
(cd "$work" && quorvel-gen list) >"$work/list" || fail "quorvel-gen list fails"
grep '^Description: ' "$catalogue" | sed 's/^Description: //; s/\r$//' | awk '{ printf "%d\t%s\n", NR - 1, $0 }' >"$work/expected-list"
diff -u "$work/expected-list" "$work/list" >&2 || fail "quorvel-gen list does not list the installed catalogue"
(cd "$work" && quorvel-gen check) || fail "quorvel-gen check finds problems in the installed catalogue"
(cd "$work" && quorvel-gen generate --template 0 --set partname=PackagePart --set filename=pkgpart \
  --set category=Utility --set kind=Drawing --set "displayname=Package Part" --output "$work/out") ||
  fail "quorvel-gen generate fails"
expected_files=$(awk '/^Template:/ { n++ } n == 1 && /^File:/' "$catalogue" | wc -l)
# Beside them, the record of the run in .quorvel.
generated_files=$(find "$work/out/pkgpart" -path "$work/out/pkgpart/.quorvel" -prune -o -type f -print | wc -l)
[[ $expected_files -gt 0 && $generated_files -eq $expected_files ]] ||
  fail "generate wrote $generated_files files for the $expected_files File: lines of template 0"
[[ -f $work/out/pkgpart/.quorvel/record ]] || fail "generate left no record in .quorvel/record"
grep -q PackagePart "$work/out/pkgpart/pkgpart.cpp" || fail "the generated pkgpart.cpp does not name PackagePart"
pass "quorvel-gen lists, checks and generates ($generated_files files) from the installed catalogue"

# --- The windowed program, started by name through its /usr/bin link ----------------
(cd "$work" && exec env QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=openat,open,creat -o "$work/trace" \
  quorvel >"$work/gui.out" 2>"$work/gui.err") &
tracer=$!
sleep 5
program=$(pgrep -P "$tracer" || true)
[[ -n $program ]] && kill -0 "$program" 2>/dev/null || fail "quorvel did not keep running: $(cat "$work/gui.err")"
[[ $(readlink "/proc/$program/exe") == /usr/lib/quorvel/quorvel ]] || fail "the running quorvel is not /usr/lib/quorvel/quorvel"
kill "$program"
wait "$tracer" || true
tracer=""
[[ ! -s $work/gui.err ]] || fail "quorvel complained on standard error: $(cat "$work/gui.err")"
grep -Eq 'open(at)?\(.*"/usr/lib/quorvel/QUORVEL\.DAT", O_RDONLY[^)]*\) = [0-9]+$' "$work/trace" ||
  fail "quorvel did not read /usr/lib/quorvel/QUORVEL.DAT"
grep -Eq 'open(at)?\(.*"/usr/lib/quorvel/QUORVEL\.HLP", O_RDONLY[^)]*\) = [0-9]+$' "$work/trace" ||
  fail "quorvel did not open /usr/lib/quorvel/QUORVEL.HLP"
! grep -E '"/usr/(lib/quorvel|bin)/[^"]*", [^)]*(O_WRONLY|O_RDWR|O_CREAT)|creat\("/usr' "$work/trace" >&2 ||
  fail "quorvel wrote into its installation"
collection=$HOME/.local/share/Quorvel/Quorvel/QUORVEL.qhc
[[ -f $collection ]] && grep -aq /usr/lib/quorvel/QUORVEL.HLP "$collection" ||
  fail "the help collection does not register /usr/lib/quorvel/QUORVEL.HLP"
dpkg --verify quorvel >"$work/verify" || true
[[ ! -s $work/verify ]] || fail "installed files changed: $(cat "$work/verify")"
[[ -z $(comm -13 <(sort "$work/owned") <(find /usr/lib/quorvel | sort)) ]] ||
  fail "files appeared in /usr/lib/quorvel: $(comm -13 <(sort "$work/owned") <(find /usr/lib/quorvel | sort))"
pass "quorvel ran from /usr/bin, read its catalogue and help in /usr/lib/quorvel and changed nothing there"

# --- bash completion ------------------------------------------------------------------
completions() { bash --norc --noprofile "$here/complete.bash" quorvel-gen "$@"; }
mkdir -p "$work/completed-dir"
[[ $(completions gen) == generate ]] || fail "quorvel-gen gen<TAB> gives '$(completions gen)', not generate"
[[ $(completions '') == $'check\ngenerate\nlist\nstatus\ntemplate\nupdate' ]] || fail "quorvel-gen <TAB> gives '$(completions '')'"
[[ $(completions template '') == $'new\ntest' ]] || fail "quorvel-gen template <TAB> gives '$(completions template '')'"
[[ $(completions template new Desc --) == $'--exclude\n--from\n--help\n--replace\n--version' ]] ||
  fail "quorvel-gen template new DESCRIPTION --<TAB> gives '$(completions template new Desc --)'"
[[ $(completions template new Desc --from "$work/completed-d") == "$work/completed-dir" ]] ||
  fail "--from completed-d<TAB> gives '$(completions template new Desc --from "$work/completed-d")', not the folder"
mkdir -p "$work/completed-dir"
for command in status update; do
  [[ $(completions $command "$work/completed-d") == "$work/completed-dir" ]] ||
    fail "quorvel-gen $command completed-d<TAB> gives '$(completions $command "$work/completed-d")', not the folder"
done
[[ $(completions update "$work/completed-dir" --d) == $'--diff\n--dry-run' ]] ||
  fail "quorvel-gen update DIR --d<TAB> gives '$(completions update "$work/completed-dir" --d)'"
[[ $(completions generate --on-edit '') == $'merge\nreplace' ]] ||
  fail "--on-edit <TAB> gives '$(completions generate --on-edit '')', not merge and replace"
[[ $(completions generate --template '') == "$(cut -f1 "$work/list" | sort)" ]] ||
  fail "--template <TAB> gives '$(completions generate --template '')', not the indexes of quorvel-gen list"
awk '/^Template:/ { n++ } n < 2' "$catalogue" >"$work/one-template.dat"
[[ $(completions --catalogue "$work/one-template.dat" generate --template '') == 0 ]] ||
  fail "--template <TAB> does not list the catalogue named by --catalogue"
generate_options=$(completions generate --)
for option in --template --set --output --profile --dry-run --catalogue --help; do
  grep -qx -- "$option" <<<"$generate_options" || fail "generate --<TAB> lacks $option"
done
! grep -qx -- --long <<<"$generate_options" || fail "generate --<TAB> offers --long, which only list takes"
grep -qx -- --long <<<"$(completions list --)" || fail "list --<TAB> lacks --long"
[[ $(completions generate --set partn) == partname= ]] || fail "--set partn<TAB> gives '$(completions generate --set partn)'"
pass "bash completion completes commands, options, symbols and template indexes"

# --- Purge: nothing of the package remains -------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorvel >"$work/apt" 2>&1 || {
  cat "$work/apt" >&2
  fail "apt-get cannot purge the package"
}
installed=false
! dpkg-query -W -f='${db:Status-Status}\n' quorvel 2>/dev/null | grep -qv '^not-installed$' ||
  fail "dpkg still knows quorvel after the purge"
left=()
while IFS= read -r path; do
  [[ $path == /. ]] && continue
  if [[ -d $path && ! -L $path ]]; then
    # Shared folders such as /usr/share/man/man1 stay with the packages that own them.
    if ! dpkg-query -S "$path" >/dev/null 2>&1; then left+=("$path"); fi
  elif [[ -e $path || -L $path ]]; then
    left+=("$path")
  fi
done <"$work/owned"
((${#left[@]} == 0)) || fail "left after the purge: ${left[*]}"
[[ ! -e /usr/lib/quorvel ]] || fail "/usr/lib/quorvel is left after the purge"
pass "purged; none of its $(grep -c . "$work/owned") paths remain"
