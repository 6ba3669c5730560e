#!/usr/bin/env bash
# Drives the installed program on a private X display with a real window manager, from
# outside the process, by keyboard and mouse as a person would, and checks what a person
# would see: the main window, generating a component, help from the main window and from
# a dialog, closing through the window manager with the profile written, a window closed
# at the screen's corner opening on it again, a first Generate into ~/odparts, an ordinary
# user's Generate into a read-only folder, Generate over an edited file (Cancel, Merge,
# Replace), the windows as a screen reader reads them with a table of keys, the help
# window and the Remove dialog read the same way, the tabs under a larger font, and the
# year under a German locale.
#
#   desktop_check.sh BUILD_DIR                 installs BUILD_DIR into a temporary prefix
#   desktop_check.sh --installed PREFIX        uses an installation as it is
#   either one with --artifacts DIR            where screenshots and logs of failures go
#                                              (default BUILD_DIR/desktop-check, or
#                                              $TMPDIR/quorvel-desktop-check)
#                and --shots                   a screenshot after every step as well
#                and --only TEXT               only the steps whose names hold TEXT
#
# Every step runs even if an earlier one failed; the exit status is 1 if any failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
xwin=(/usr/bin/python3 "$here/xwin.py")  # python3-xlib lives in the system interpreter

main_title='^Quorvel \(Beta 1\)$'
help_title='^Quorvel Help$'
success_title='^Successful Completion$'
add_title='^Add Template$'

# ---------------------------------------------------------------------------------------
# Arguments, work area and clean-up

usage() {
    echo "usage: $0 BUILD_DIR | --installed PREFIX  [--artifacts DIR] [--shots] [--only TEXT]" >&2
    exit 64
}

build_dir="" prefix="" artifacts="" shots=0 only=""
while (($#)); do
    case $1 in
        --installed) (($# >= 2)) || usage; prefix=$(cd "$2" && pwd) || usage; shift 2 ;;
        --artifacts) (($# >= 2)) || usage; artifacts=$2; shift 2 ;;
        --shots) shots=1; shift ;;
        --only) (($# >= 2)) || usage; only=$2; shift 2 ;;
        -*) usage ;;
        *) [[ -z $build_dir ]] || usage; build_dir=$(cd "$1" && pwd) || usage; shift ;;
    esac
done
[[ -n $build_dir || -n $prefix ]] || usage
[[ -z $build_dir || -z $prefix ]] || usage

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-desktop.XXXXXX")
if [[ -z $artifacts ]]; then
    if [[ -n $build_dir ]]; then artifacts=$build_dir/desktop-check; else artifacts=${TMPDIR:-/tmp}/quorvel-desktop-check; fi
fi
mkdir -p "$artifacts"
artifacts=$(cd "$artifacts" && pwd)
rm -f "$artifacts"/*.png "$artifacts"/*.log "$artifacts"/*.diff "$artifacts"/*.ini

xvfb_pid="" wm_pid="" app_pid="" app_log="" app_runs=0

stop_pid() {
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

cleanup() {
    stop_pid "$app_pid"
    stop_pid "$atspi_pid"
    stop_pid "$dbus_pid"
    stop_pid "$wm_pid"
    stop_pid "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# ---------------------------------------------------------------------------------------
# Reporting

failed_steps=() step="" step_failed=0 shot_count=0

# Records a failure of the current step with a screenshot and the program's standard error.
fail() {
    step_failed=1
    shot_count=$((shot_count + 1))
    local shot=$artifacts/${step// /-}-$shot_count.png err=$artifacts/${step// /-}-$shot_count-stderr.log
    timeout 20 import -window root "$shot" 2>/dev/null || shot="(no screenshot)"
    if [[ -n $app_log && -f $app_log ]]; then cp "$app_log" "$err"; else err="(program not started)"; fi
    echo "  FAIL: $*"
    echo "        screenshot: $shot"
    echo "        program stderr: $err"
    return 1
}

ok() { echo "  ok: $*"; }

run_step() {
    step=$1
    shift
    [[ -z $only || $step == *"$only"* ]] || return 0
    step_failed=0
    echo "== $step"
    "$@" || step_failed=1
    ((shots)) && timeout 20 import -window root "$artifacts/after-${step// /-}.png" 2>/dev/null
    if ((step_failed)); then failed_steps+=("$step"); fi
    return 0
}

# ---------------------------------------------------------------------------------------
# Waiting: every wait has a deadline

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds, false at the deadline.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while ! "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# The visible windows of the running program whose title matches, one id a line.
windows_named() {
    [[ -n $app_pid ]] || return 1
    timeout 5 xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null
}

is_shown() { windows_named "$1" >/dev/null; }
is_gone() { ! windows_named "$1" >/dev/null; }

# Prints the id of the program's visible window with that title, waiting for it to appear.
wait_window() {
    local title=$1 seconds=${2:-15}
    wait_until "$seconds" is_shown "$title" || return 1
    windows_named "$title" | head -n 1
}

app_running() { [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; }

# ---------------------------------------------------------------------------------------
# The desktop: Xvfb, openbox, a private home

# The first display number with neither a lock file nor a socket that Xvfb accepts.
start_xvfb() {
    local n
    for n in $(seq 70 170); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        # -noreset: a server that resets as xdpyinfo leaves refuses the next client for a moment.
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        if wait_until 10 timeout 5 xdpyinfo -display ":$n" >/dev/null 2>&1; then
            export DISPLAY=":$n"
            return 0
        fi
        stop_pid "$xvfb_pid"
        xvfb_pid=""
    done
    echo "No X display could be started; see $work/xvfb.log" >&2
    return 1
}

wm_ready() { timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_until 30 wm_ready && return 0
    echo "openbox did not come up:" >&2
    cat "$work/openbox.log" >&2
    return 1
}

# The accessibility bus of the session, as a desktop with a screen reader has it. Only a
# program started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 joins it; the others run as
# they would without one.
dbus_pid="" atspi_pid=""
accessibility_bus_ready() {
    timeout 5 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
        grep -q 'unix:'
}
start_accessibility_bus() {
    eval "$(dbus-launch --sh-syntax)" || return 1
    dbus_pid=$DBUS_SESSION_BUS_PID
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
    atspi_pid=$!
    wait_until 10 accessibility_bus_ready && return 0
    echo "the accessibility bus did not come up:" >&2
    cat "$work/atspi.log" >&2
    return 1
}

# A home of its own, so no profile or help collection of the host leaks in; the C locale
# unless a step says otherwise, whatever the host runs with.
setup_environment() {
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    unset LANGUAGE LOCPATH QT_QPA_PLATFORM SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
    export NO_AT_BRIDGE=1
    profile=$XDG_CONFIG_HOME/Quorvel/Quorvel.ini
}

install_program() {
    if [[ -z $prefix ]]; then
        prefix=$work/prefix
        cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
            { cat "$work/install.log" >&2; echo "cmake --install $build_dir failed" >&2; return 1; }
    fi
    [[ -x $prefix/quorvel ]] || { echo "No quorvel in $prefix" >&2; return 1; }
}

# ---------------------------------------------------------------------------------------
# The program

# start_app [NAME=VALUE...]: starts the program with extra environment and waits for its
# main window; main_window holds the window's id. app_runner, when set, runs it as
# another user.
app_runner=()
start_app() {
    tabs_focused=0
    app_runs=$((app_runs + 1))
    app_log=$artifacts/quorvel-run-$app_runs-stderr.log
    "${app_runner[@]}" env "$@" "$prefix/quorvel" >/dev/null 2>"$app_log" &
    app_pid=$!
    main_window=$(wait_window "$main_title" 30) || { main_window=""; return 1; }
    activate "$main_window"
}

stop_app() {
    stop_pid "$app_pid"
    app_pid=""
}

# A fresh program unless the running one shows only its main window, so that one step's
# leftovers (a help window that would not close) do not decide the next step.
clean_session() {
    if app_running && [[ $(windows_named '.' | wc -l) == 1 ]] && is_shown "$main_title"; then
        activate "$main_window"
        return 0
    fi
    echo "  (starting the program afresh)"
    stop_app
    start_app || fail "the main window did not appear"
}

is_active() { [[ $(timeout 5 xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

# Asks the window manager to activate the window, as a click on its title would.
activate() {
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1
    wait_until 5 is_active "$1"
}

keys() { timeout 10 xdotool key --delay 80 "$@"; sleep 0.2; }
type_text() { timeout 20 xdotool type --delay 40 -- "$1"; sleep 0.2; }

# The clipboard's text once it differs from MARK; empty if it never does.
clipboard_after() {
    local mark=$1 text deadline=$((SECONDS + 3))
    while ((SECONDS < deadline)); do
        text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null)
        [[ $text != "$mark" ]] && { printf '%s' "$text"; return 0; }
        sleep 0.2
    done
}

# The focused field's text, read back as a person would: select all, copy.
read_field() {
    local mark="clipboard-mark-$RANDOM$RANDOM"
    printf '%s' "$mark" | timeout 5 xclip -selection clipboard -i >/dev/null 2>&1
    keys ctrl+a ctrl+c
    clipboard_after "$mark"
}

# Replaces the focused field's text and checks that the field holds it.
enter_field() {
    local what=$1 value=$2 got
    keys ctrl+a
    type_text "$value"
    got=$(read_field)
    if [[ $got == "$value" ]]; then ok "$what: typed and read back \"$got\""; else fail "$what: typed \"$value\", the field holds \"$got\""; fi
}

expect_field() {
    local what=$1 want=$2 got
    got=$(read_field)
    if [[ $got == "$want" ]]; then ok "$what shows \"$got\""; else fail "$what shows \"$got\", expected \"$want\""; fi
}

# A checksum of what a window shows, or of the part right of FROM% of its width.
window_pixels() {
    local window=$1 from=${2:-0}
    timeout 20 import -window "$window" "$work/pixels.png" 2>/dev/null || { echo "no picture"; return; }
    convert "$work/pixels.png" -gravity east -crop "$((100 - from))%x100%+0+0" +repage rgb:- | md5sum | cut -d' ' -f1
}

# pixels_differ WINDOW CHECKSUM [FROM]: the window no longer shows what it showed.
pixels_differ() { [[ $(window_pixels "$1" "${3:-0}") != "$2" ]]; }

# Moves the main window to the top and the help window below it: a screenshot of a window
# holds whatever lies over it, so they must not overlap.
place_apart() {
    timeout 5 xdotool windowmove "$main_window" 0 0
    timeout 5 xdotool windowmove "$1" 0 460
    sleep 0.5
}

# Where the frame around a window is: "X Y WIDTH HEIGHT".
frame_of() { timeout 5 "${xwin[@]}" frame "$1"; }

wm_close() { timeout 5 "${xwin[@]}" close "$1"; }

window_viewable() { timeout 5 xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
window_hidden() { ! window_viewable "$1"; }

# ---------------------------------------------------------------------------------------
# Filling the pages. The page tabs take the focus with Tab from the template list, and the
# arrow keys then turn the page; every value typed is read back from its field.

# Puts the focus on the page tabs of the Template page, wherever a new start left it (on
# the tabs, the template list or nothing): Right turns the page only when the tabs have
# the focus, and the template list ignores it.
to_page_tabs() {
    ((tabs_focused)) && return 0
    local before
    for _ in 1 2 3; do
        before=$(window_pixels "$main_window")
        keys Right
        if wait_until 3 pixels_differ "$main_window" "$before"; then
            keys Left
            tabs_focused=1
            return 0
        fi
        keys Tab
    done
    fail "Tab never reached the page tabs"
}

# From the Template page to the Settings page: fills it and comes back to the page tabs.
fill_settings() {
    local author=$1 company=$2 output=$3
    to_page_tabs
    keys Right Right Tab
    enter_field Author "$author"
    keys Tab
    enter_field Company "$company"
    keys Tab
    expect_field "Year(s)" "$(date +%Y)"
    keys Tab Tab  # past the compiler buttons, which are one stop
    expect_field Runtime 'c:\opendoc'
    keys Tab
    expect_field Toolkit 'c:\toolkit'
    keys Tab
    expect_field "Public files" 'c:\odparts\public'
    keys Tab
    enter_field Output "$output"
    keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
}

# From the tab bar on the Settings page to the Part page: fills it, leaving each field
# with Tab so that its value counts.
fill_part() {
    keys Left Tab
    enter_field "Class name" "$part_class"
    keys Tab
    enter_field "Short name" "$part_short"
    keys Tab
    enter_field Category "$part_category"
    keys Tab
    enter_field Kind "$part_kind"
    keys Tab
    enter_field "Display Name" "$part_display"
    keys Tab
    tabs_focused=0
}

part_class=MyWidget part_short=mywidg part_category=Utility part_kind=Drawing part_display="My Widget"

# Part > Generate by its menu letters, then the box titled TITLE (a pattern), active, its
# id in box; fails, naming the box and WHEN, if none comes.
generate_expecting() {
    local title=$1 when=$2
    activate "$main_window" || fail "the main window could not be activated"
    keys alt+p
    keys g
    if ! box=$(wait_window "$title" 20); then
        fail "no \"${title//[\^$]/}\" box after Part > Generate $when"
        return 1
    fi
    activate "$box"
}

# Part > Generate from the menu, then the box that says it worked, dismissed with Enter.
generate_from_menu() {
    activate "$main_window" || fail "the main window could not be activated"
    keys alt+p
    keys g
    local box
    if ! box=$(wait_window "$success_title|^Error$" 20); then
        fail "no \"Successful Completion\" box after Part > Generate"
        return 1
    fi
    if ! is_shown "$success_title"; then
        fail "an \"Error\" box came instead of \"Successful Completion\" (its text is in the screenshot)"
        activate "$box"
        keys Return
        return 1
    fi
    ok "\"Successful Completion\" box shown"
    activate "$box"
    keys Return
    wait_until 5 is_gone "$success_title" || { fail "the success box did not close on Enter"; return 1; }
}

# Compares the generated component directory with the expected files, byte for byte.
check_component() {
    local generated=$1 expected=$2 years=$3 outputpath=$4 author=$5 company=$6
    rm -rf "$expected"
    if ! env SYM_toolname=Quorvel SYM_toolversion="Beta 1" SYM_partname="$part_class" SYM_filename="$part_short" \
        SYM_category="$part_category" SYM_kind="$part_kind" SYM_displayname="$part_display" \
        SYM_author="$author" SYM_company="$company" SYM_years="$years" \
        SYM_compiler=tamsincc300 SYM_runtimelib=TAMSRT30.LIB 'SYM_runtimepath=c:\opendoc' \
        'SYM_toolkitpath=c:\toolkit' 'SYM_publicpath=c:\odparts\public' SYM_outputpath="$outputpath" \
        perl "$here/expected_component.pl" "$prefix/QUORVEL.DAT" simple "$expected" >"$work/expected-list"; then
        fail "could not work out the expected files"
        return 1
    fi
    local diff_file=$artifacts/${step// /-}-generated.diff
    # The record of the run lies beside the files, in .quorvel.
    if diff -r --text --exclude=.quorvel "$expected" "$generated" >"$diff_file" 2>&1; then
        rm -f "$diff_file"
        ok "$(wc -l <"$work/expected-list") generated files equal the expected bytes (line ends as their templates have them, year $years)"
    else
        fail "generated files differ from the expected ones: $diff_file"
    fi
    if grep -q "^Answer: filename=$part_short$" "$generated/.quorvel/record" 2>/dev/null; then
        ok "the record of the run is in .quorvel/record"
    else
        fail "no record of the run in $generated/.quorvel/record"
    fi
}

# ---------------------------------------------------------------------------------------
# The steps

# 1. The main window opens as an ordinary application window listing the sample templates.
step_main_window() {
    start_app || { fail "no main window \"Quorvel (Beta 1)\" within 30 s"; return 1; }
    ok "main window \"Quorvel (Beta 1)\" shown"

    local types state transient
    types=$(timeout 5 xprop -id "$main_window" _NET_WM_WINDOW_TYPE)
    state=$(timeout 5 xprop -id "$main_window" _NET_WM_STATE)
    transient=$(timeout 5 xprop -id "$main_window" WM_TRANSIENT_FOR)
    if [[ $types == *"not found"* || $types == *"= _NET_WM_WINDOW_TYPE_NORMAL" ]]; then
        ok "window type normal ($types)"
    else
        fail "the main window is not a normal window to the window manager: $types"
    fi
    if [[ $state == *_NET_WM_STATE_MODAL* ]]; then
        fail "the main window is modal to the window manager: $state"
    else
        ok "not modal ($state)"
    fi
    if [[ $transient == *"not found"* ]]; then
        ok "transient for no window"
    else
        fail "the main window is transient for another window: $transient"
    fi
    # Its size is fixed, so the window manager must offer no maximise that would do nothing.
    local actions
    actions=$(timeout 5 xprop -id "$main_window" _NET_WM_ALLOWED_ACTIONS)
    if [[ $actions == *_NET_WM_ACTION_MAXIMIZE* || $actions == *"not found"* ]]; then
        fail "the window manager offers to maximise the fixed-size main window: $actions"
    else
        ok "no maximise offered (${actions#*= })"
    fi
    check_template_list
}

# In the template list each Down turns to the next template and changes the page, until
# the last one.
check_template_list() {
    local expected listed=1 before
    expected=$(grep -c '^Template:' "$prefix/QUORVEL.DAT")
    to_page_tabs
    keys Tab
    before=$(window_pixels "$main_window")
    for _ in $(seq "$expected"); do
        keys Down
        wait_until 3 pixels_differ "$main_window" "$before" || break
        listed=$((listed + 1))
        before=$(window_pixels "$main_window")
    done
    keys Home shift+Tab
    if ((listed == expected)); then
        ok "the template list holds the $expected templates of QUORVEL.DAT"
    else
        fail "the template list went through $listed templates, QUORVEL.DAT has $expected"
    fi
}

# 2. Fill the three pages by keyboard, generate from the menu, compare the files.
step_generate() {
    clean_session || return 1
    mkdir -p "$work/out-c"
    fill_settings "Ann Author" "Acme Parts" "$work/out-c"
    fill_part
    generate_from_menu || return 1
    check_component "$work/out-c/$part_short" "$work/expected-c" "$(date +%Y)" "$work/out-c" "Ann Author" "Acme Parts"
}

# Double-clicks near the top left of the help window, where the index lists its entries.
click_index_entry() { timeout 10 xdotool mousemove --window "$1" 60 50 click --repeat 2 --delay 150 1; }

# Clicks a link in the line above every page but the contents ("Contents > ..."): just
# below the top-most pixel in the link colour of the help pages' style sheet, which is
# the top of a letter of that line.
click_first_link() {
    local window=$1 point
    timeout 20 import -window "$window" "$work/help.png" 2>/dev/null || return 1
    point=$(convert "$work/help.png" txt:- | grep -m 1 -i '#1D55B5' | cut -d: -f1)
    [[ -n $point ]] || return 1
    timeout 10 xdotool mousemove --window "$window" "$((${point%,*} + 1))" "$((${point#*,} + 4))" click 1
}

# The help window takes a click (CLICKER changes its page) and closes on the window
# manager's request, leaving the window named STAYS.
check_help_window() {
    local help=$1 clicker=$2 stays=$3 before
    place_apart "$help"
    # Activated first, so that only the click itself can change what the page shows.
    activate "$help"
    sleep 0.5
    before=$(window_pixels "$help" 45)
    if "$clicker" "$help" && wait_until 5 pixels_differ "$help" "$before" 45; then
        ok "a click in the help window changed its page"
    else
        fail "a click in the help window changed nothing: it takes no input"
    fi
    ((shots)) && timeout 20 import -window root "$artifacts/${step// /-}-help-clicked.png" 2>/dev/null
    wm_close "$help"
    if wait_until 5 window_hidden "$help"; then
        ok "the help window closed on the window manager's close request"
    else
        fail "the help window ignored the window manager's close request"
    fi
    if app_running && is_shown "$stays"; then ok "\"${stays//[\\^$]/}\" stays open"; else fail "\"$stays\" closed with the help window"; fi
}

# 3. F1 on a field, the index from the Help menu, a click and a close in the help window.
# A new start, so that the field is reached the same way whatever the steps before left.
step_help_from_main_window() {
    stop_app
    start_app || { fail "no main window"; return 1; }
    to_page_tabs
    keys Right Tab  # the Part page, Class name
    enter_field "Class name" "$part_class"
    keys F1
    local help before
    if ! help=$(wait_window "$help_title" 15); then
        fail "F1 on Class name opened no help window \"Quorvel Help\""
        return 1
    fi
    ok "F1 on Class name opened \"Quorvel Help\""
    place_apart "$help"
    before=$(window_pixels "$help")
    activate "$main_window" || fail "the main window could not be activated again"
    keys alt+h i
    if wait_until 10 pixels_differ "$help" "$before"; then
        ok "Help > Help Index showed the index in the help window"
    else
        fail "Help > Help Index changed nothing in the help window"
    fi
    sleep 1  # the index fills in asynchronously
    check_help_window "$help" click_index_entry "$main_title"
}

# 4. Help from a dialog: Template > Add, its Help button, then the dialog closes.
step_help_from_dialog() {
    clean_session || return 1
    keys alt+t a
    local dialog help transient
    if ! dialog=$(wait_window "$add_title" 15); then
        fail "Template > Add opened no \"Add Template\" dialog"
        return 1
    fi
    ok "Template > Add opened \"Add Template\""
    transient=$(timeout 5 xprop -id "$dialog" WM_TRANSIENT_FOR)
    if [[ $transient == *"$(printf '0x%x' "$main_window")" ]]; then
        ok "the dialog belongs to the main window (transient for it)"
    else
        fail "the dialog is not transient for the main window: $transient"
    fi
    keys Tab Tab Tab space  # Template file, Add, Close, Help
    if ! help=$(wait_window "$help_title" 15); then
        fail "the dialog's Help button opened no help window"
        return 1
    fi
    ok "the dialog's Help button opened \"Quorvel Help\""
    sleep 1
    check_help_window "$help" click_first_link "$add_title"
    activate "$dialog" || fail "the dialog could not be activated again"
    keys Escape
    if wait_until 5 is_gone "$add_title"; then ok "Escape closed the dialog"; else fail "Escape did not close the dialog"; fi
    if is_shown "$main_title"; then ok "the main window stays"; else fail "the main window went with the dialog"; fi
}

# The value of KEY in the profile's [Quorvel] group, with the INI escapes undone.
profile_value() {
    perl -ne '
        BEGIN { $key = shift }
        $group = $1 if /^\[(.*)\]\s*$/;
        next unless $group eq "Quorvel" && /^\Q$key\E=(.*?)\r?$/;
        $v = $1;
        $v = $1 if $v =~ /^"(.*)"$/;
        $v =~ s/^\@ByteArray\((.*)\)$/$1/;
        $v =~ s/\\(x([0-9a-fA-F]+)|0|.)/defined $2 ? chr(hex $2) : $1 eq "0" ? "\0" : $1/ge;
        print $v;
    ' "$1" "$profile"
}

# The seven settings keys and the 36-byte window position, as the settings page left them.
check_profile() {
    [[ -f $profile ]] || { fail "no profile $profile after closing"; return 1; }
    local key want got
    local -A expected=([Author]="$1" [Company]="$2" [Directory]="$3" [RuntimeDir]='c:\opendoc'
        [ToolkitDir]='c:\toolkit' [PublicDir]='c:\odparts\public' [Compiler]=tamsincc300)
    for key in Author Company Directory RuntimeDir ToolkitDir PublicDir Compiler; do
        want=${expected[$key]}
        if ! grep -q "^$key=" "$profile"; then
            fail "the profile lacks $key"
        elif got=$(profile_value "$key") && [[ $got != "$want" ]]; then
            fail "the profile holds $key=\"$got\", expected \"$want\""
        fi
    done
    if grep -q '^WindowPos=' "$profile"; then
        got=$(profile_value WindowPos | wc -c)
        ((got == 36)) || fail "WindowPos holds $got bytes, expected 36"
    else
        fail "the profile lacks WindowPos"
    fi
    cp "$profile" "$artifacts/Quorvel.ini"
    ((step_failed)) || ok "the profile holds the seven settings as typed and a 36-byte WindowPos"
}

# Asks the main window to close through the window manager; true if the program then
# ends with status 0 within the deadline.
close_main_window() {
    wm_close "$main_window"
    if ! wait_until 15 eval '! app_running'; then
        fail "the program still runs 15 s after the main window was asked to close"
        return 1
    fi
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    if ((status == 0)); then ok "closed through the window manager, exit status 0"; else fail "exit status $status after closing"; fi
    ((status == 0))
}

# 5. Close through the window manager: exit status 0, the profile written, and the next
# start opens at the same place with the saved settings.
step_close_and_restore() {
    stop_app
    start_app || { fail "no main window"; return 1; }
    fill_settings "Bea Builder" "Bolt Works" "$work/out-saved"
    # Somewhere other than the centre, where a first start puts it.
    timeout 5 xdotool windowmove "$main_window" 137 91
    sleep 0.5
    local before after
    before=$(frame_of "$main_window")
    close_main_window || return 1
    check_profile "Bea Builder" "Bolt Works" "$work/out-saved"

    start_app || { fail "no main window on the second start"; return 1; }
    after=$(frame_of "$main_window")
    # The record keeps the frame's corner in whole pixels: no difference is allowed.
    if [[ $before == "$after" ]]; then
        ok "opened again at the same place (frame x y width height: $after)"
    else
        fail "the frame was at \"$before\" when closed and opens at \"$after\""
    fi
    to_page_tabs
    keys Right Right Tab
    expect_field "Author after the new start" "Bea Builder"
    keys shift+Tab
    close_main_window
}

# 6. A window closed with only its corner on the screen opens again wholly on it, and the
# profile keeps the place where it was closed.
step_corner_comes_back() {
    stop_app
    start_app || { fail "no main window"; return 1; }
    local screen_width screen_height
    read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1], size[2] }')
    timeout 5 xdotool windowmove "$main_window" $((screen_width - 180)) $((screen_height - 120))
    sleep 0.5
    local before x y width height
    before=$(frame_of "$main_window")
    close_main_window || return 1
    start_app || { fail "no main window on the next start"; return 1; }
    read -r x y width height < <(frame_of "$main_window")
    if ((x >= 0 && y >= 0 && x + width <= screen_width && y + height <= screen_height)); then
        ok "closed at \"$before\", opens wholly on the ${screen_width}x${screen_height} screen at \"$x $y $width $height\""
    else
        fail "closed at \"$before\", opens at \"$x $y $width $height\", not wholly on the ${screen_width}x${screen_height} screen"
    fi
    stop_app
}

# 7. A first start with an empty profile generates into the default output directory,
# ~/odparts, which the first Generate makes.
step_first_generate() {
    stop_app
    rm -rf "$profile" "$HOME/odparts"
    start_app || { fail "no main window"; return 1; }
    to_page_tabs
    keys Right Right
    fill_part
    generate_from_menu || return 1
    if [[ -d $HOME/odparts/$part_short ]]; then
        ok "generated into ~/odparts/$part_short, the folder made by the first Generate"
    else
        fail "no $HOME/odparts/$part_short after the first Generate"
        return 1
    fi
    check_component "$HOME/odparts/$part_short" "$work/expected-first" "$(date +%Y)" 'c:\odparts' "" ""
    stop_app
}

# 8. An ordinary user generating into a folder they may not write: one short box (the
# component directory and the system's reason, not a paragraph per file), and nothing
# made in the folder.
step_read_only_folder() {
    stop_app
    local home=$work/home-ordinary readonly=$work/readonly
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$readonly"
    chmod 777 "$home" "$home/.config" "$home/.local/share" "$home/.cache"
    chmod 711 "$work"
    chmod 555 "$readonly"
    if (($(id -u) == 0)); then app_runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --); fi
    mkdir -p "$home/runtime" && chmod 777 "$home/runtime"
    start_app HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" || { app_runner=(); fail "no main window for the ordinary user"; return 1; }
    app_runner=()
    fill_settings "Ann Author" "Acme Parts" "$readonly"
    fill_part
    local box
    generate_expecting '^Error$' "into a read-only folder" || return 1
    # One paragraph for the directory, not one per file of the template: a short box.
    local x y width height
    read -r x y width height < <(frame_of "$box")
    timeout 20 import -window root "$artifacts/read-only-folder-box.png" 2>/dev/null
    if ((height > 0 && height < 260)); then
        ok "one short box ($width x $height px; picture in read-only-folder-box.png)"
    else
        fail "the box is $height px tall: more than the one paragraph for the component directory"
    fi
    keys Return
    wait_until 5 eval '! is_shown "^Error$"' || fail "the box did not close with Enter"
    [[ -e $readonly/$part_short ]] && fail "something was created in the read-only folder"
    stop_app
}

# A component directory that is a link another user left in a shared folder: refused in
# one box, and nothing is written where the link leads.
step_link_refused() {
    stop_app
    local shared=$work/shared elsewhere=$work/elsewhere
    mkdir -p "$shared" "$elsewhere"
    chmod 1777 "$shared"
    ln -s "$elsewhere" "$shared/$part_short"
    if (($(id -u) == 0)); then chown -h nobody:nogroup "$shared/$part_short" "$elsewhere"; fi
    start_app || { fail "no main window"; return 1; }
    fill_settings "Ann Author" "Acme Parts" "$shared"
    fill_part
    local box
    generate_expecting '^Error$' "into a component directory that is a link" || return 1
    timeout 20 import -window root "$artifacts/link-refused-box.png" 2>/dev/null
    ok "an \"Error\" box (picture in link-refused-box.png)"
    keys Return
    wait_until 5 eval '! is_shown "^Error$"' || fail "the box did not close with Enter"
    if [[ -n $(ls -A "$elsewhere") ]]; then
        fail "files were written through the link: $(ls -A "$elsewhere" | tr '\n' ' ')"
    else
        ok "nothing written where the link leads"
    fi
    stop_app
}

# atspi COMMAND ARGS...: what tests/desktop/atspi_walk.py reads of the running program.
atspi() { timeout 30 /usr/bin/python3 "$here/atspi_walk.py" "$app_pid" "$@" 2>>"$app_log"; }
# What a screen reader reads of the program's window with that title.
box_text() { atspi read "$1"; }

# Every file below the folder with its checksum, the record folder's included.
folder_sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

# Part > Generate over the edited component: the "Changed Files" question, its text
# copied into the variable question; false when it does not come.
ask_over_edits() {
    local box
    generate_expecting '^Changed Files$' "over an edited file" || return 1
    question=$(box_text "Changed Files")
}

# 8. Generate over a file the user edited: asked once, by keys alone; Cancel writes
# nothing, Merge keeps the edit, Replace keeps the user's version where its box says.
step_changed_files() {
    # Read as a screen reader reads it: the program joins the accessibility bus.
    stop_app
    start_app QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || { fail "no main window"; return 1; }
    local out=$work/out-e component edited before
    mkdir -p "$out"
    fill_settings "Ann Author" "Acme Parts" "$out"
    fill_part
    generate_from_menu || return 1
    component=$out/$part_short
    edited=$(cd "$component" && find . -maxdepth 1 -type f | sort | head -n 1)
    edited=${edited#./}
    local generated
    generated=$(cat "$component/$edited"; echo x)
    printf '// my own line\n' >>"$component/$edited"
    before=$(folder_sums "$component")

    ask_over_edits || return 1
    timeout 20 import -window root "$artifacts/changed-files-question.png" 2>/dev/null
    if [[ $question == alert* && $question == *"$component/$edited  (edited)"* &&
        $question == *$'button\tMerge\tdefault'*$'button\tReplace\n'*$'button\tCancel'* ]]; then
        ok "a screen reader reads an alert naming $edited as edited, with the buttons Merge (default), Replace and Cancel (picture in changed-files-question.png)"
    else
        fail "the question's text is not as expected: $question"
    fi
    keys Escape
    wait_until 5 is_gone '^Changed Files$' || fail "Escape did not close the question"
    sleep 1
    if ! is_shown "$success_title|^Error$" && [[ $(folder_sums "$component") == "$before" ]]; then
        ok "Escape is Cancel: no box followed and no byte changed"
    else
        fail "Cancel generated or changed something"
    fi

    ask_over_edits || return 1
    keys alt+m
    local box
    if box=$(wait_window "$success_title" 20); then
        activate "$box"
        local merged
        merged=$(box_text "Successful Completion")
        [[ $merged == *"$component/$edited  (kept)"* ]] && ok "Alt+M merged; the box says $edited was kept" ||
            fail "the merge's box does not name $edited as kept: $merged"
        keys Return
        wait_until 5 is_gone "$success_title" || fail "the merge's box did not close on Enter"
    else
        fail "no \"Successful Completion\" box after Merge"
    fi
    if tail -n 1 "$component/$edited" | grep -q '^// my own line$'; then ok "the edit is still there"; else fail "Merge lost the edit"; fi

    ask_over_edits || return 1
    keys alt+r
    if box=$(wait_window "$success_title" 20); then
        activate "$box"
        local replaced kept
        replaced=$(box_text "Successful Completion")
        kept=$(printf '%s\n' "$replaced" | grep -o 'Your versions of the changed files are kept in:\\n[^\\]*' | sed 's/.*kept in:\\n//')
        timeout 20 import -window root "$artifacts/changed-files-replaced.png" 2>/dev/null
        keys Return
        wait_until 5 is_gone "$success_title" || fail "the replacement's box did not close on Enter"
        if [[ $kept == "$component/.quorvel/replaced-"* ]] && tail -n 1 "$kept/$edited" | grep -q '^// my own line$'; then
            ok "Alt+R replaced; the edited version is where the box says: $kept"
        else
            fail "the box does not say where the edit went, or it is not there: $replaced"
        fi
    else
        fail "no \"Successful Completion\" box after Replace"
    fi
    if [[ "$(cat "$component/$edited"; echo x)" == "$generated" ]]; then ok "$edited is as generated again"; else fail "Replace did not generate $edited again"; fi
}

# What a screen reader reads of a window, a line per control and group (atspi_walk.py).
read_tree() { atspi describe "$1"; }
read_focus() { atspi focus; }
read_description() { atspi described "$1" "$2"; }
read_tab_widths() { atspi tabs; }
read_document() { atspi document "$1"; }
read_page() { atspi tab; }

# expect_read WHAT TREE ROLE NAME GROUPS LABEL: the tree has a line for that control.
expect_read() {
    local what=$1 tree=$2 line=$3
    if grep -qxF -- "$line" <<<"$tree"; then ok "$what"; else fail "$what: no line \"${line//$'\t'/ | }\" in what a screen reader reads"; fi
}

# 11. By keys alone, read as a screen reader reads it: every field named as its label and
# inside its group, the window a frame, the pages named as their tabs, and a table of
# keys with the page and focus each leaves.
step_screen_reader() {
    stop_app
    start_app QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || { fail "no main window"; return 1; }
    local tree w="Quorvel (Beta 1)" tab=$'\t'
    tree=$(read_tree "$w")
    [[ $(head -n 1 <<<"$tree") == frame ]] && ok "the main window is a frame" || fail "the main window is a $(head -n 1 <<<"$tree"), not a frame"
    expect_read "the Template list is labelled \"Template\" in its group" "$tree" \
        "combo box${tab}Simple part that draws its own content${tab}$w/Template/Template${tab}Template"
    keys alt+shift+p
    tree=$(read_tree "$w")
    for field in "Class name" "Short name" "Kind" "Display Name"; do
        expect_read "$field is named and in the group Component" "$tree" "text${tab}$field${tab}$w/Part/Component${tab}$field"
    done
    expect_read "Category is named and in the group Component" "$tree" "combo box${tab}Category${tab}$w/Part/Component${tab}Category"
    keys alt+shift+s
    tree=$(read_tree "$w")
    for field in Author Company "Year(s)"; do
        expect_read "$field is in the group Copyright" "$tree" "text${tab}$field${tab}$w/Settings/Copyright${tab}$field"
    done
    for field in Runtime Toolkit "Public files" Output; do
        expect_read "$field is in the group OpenDoc Directories" "$tree" "text${tab}$field${tab}$w/Settings/OpenDoc Directories${tab}$field"
    done
    grep -q "^radio button${tab}.*${tab}$w/Settings/Compiler${tab}" <<<"$tree" && ok "the compilers' radio buttons are in the group Compiler" ||
        fail "the radio buttons are not read inside the group Compiler"

    # KEYS, the page that then shows and what has the focus.
    local rows=(
        "alt+shift+t|Template|page tab${tab}Template"
        "ctrl+Next|Part|page tab${tab}Part"
        "ctrl+Tab|Settings|page tab${tab}Settings"
        "ctrl+shift+Tab|Part|page tab${tab}Part"
        "ctrl+Prior|Template|page tab${tab}Template"
        "Tab|Template|combo box${tab}Simple part that draws its own content"
        "ctrl+Next|Part|page tab${tab}Part"
        "ctrl+Prior|Template|page tab${tab}Template"
    )
    local row keys_ page focus got_page got_focus
    for row in "${rows[@]}"; do
        IFS='|' read -r keys_ page focus <<<"$row"
        keys "$keys_"
        got_page=$(read_page)
        got_focus=$(read_focus)
        if [[ $got_page == "$page" && $got_focus == "$focus" ]]; then
            ok "$keys_: page $page, focus on ${focus//$'\t'/ }"
        else
            fail "$keys_: page \"$got_page\" and focus \"${got_focus//$'\t'/ }\", expected page $page and focus ${focus//$'\t'/ }"
        fi
    done
    # Ctrl+PageDown on the list turned the page and left the chosen template alone.
    tree=$(read_tree "$w")
    grep -q "^combo box${tab}Simple part that draws its own content${tab}" <<<"$tree" && ok "the Template list kept its choice" ||
        fail "the page keys changed the chosen template"

    # A refused Generate: the box is an alert, and after it the field at fault has the focus.
    local box
    if generate_expecting '^Error$' "with nothing entered"; then
        tree=$(read_tree Error)
        [[ $(head -n 1 <<<"$tree") == alert ]] && ok "the error box is an alert" || fail "the error box is a $(head -n 1 <<<"$tree")"
        keys Return
        wait_until 5 is_gone '^Error$' || fail "the error box did not close on Enter"
        [[ $(read_page) == Part && $(read_focus) == "text${tab}Class name" ]] && ok "after the box, Class name on the Part page has the focus" ||
            fail "after the box the focus is on \"$(read_focus)\", page \"$(read_page)\", not Class name on Part"
    fi

    # The Add Template dialog, by its menu letters, and Escape.
    keys alt+t
    keys a
    if wait_window '^Add Template$' 20 >/dev/null; then
        tree=$(read_tree "Add Template")
        [[ $(head -n 1 <<<"$tree") == dialog ]] && ok "Add Template is a dialog" || fail "Add Template is a $(head -n 1 <<<"$tree")"
        expect_read "its field is named Template file" "$tree" "text${tab}Template file${tab}Add Template${tab}Template file"
        keys Escape
        wait_until 5 is_gone '^Add Template$' && ok "Escape closed it" || fail "Escape did not close Add Template"
    else
        fail "Alt+T A opened no Add Template dialog"
    fi

    # Help, and Escape closes it.
    keys F1
    if wait_window "$help_title" 20 >/dev/null; then
        tree=$(read_tree "Quorvel Help")
        [[ $(head -n 1 <<<"$tree") == frame ]] && ok "the help window is a frame named Quorvel Help" || fail "the help window is a $(head -n 1 <<<"$tree")"
        keys Escape
        wait_until 5 is_gone "$help_title" && ok "Escape closed the help window" || fail "Escape did not close the help window"
    else
        fail "F1 opened no help window"
    fi
    stop_app
}

# 12. The help window, its index and the Remove dialog as a screen reader reads them, by
# keys alone: the page a document named by its title whose text reads as text, its links
# reached by Tab and followed by Enter, the index named and holding the focus.
step_help_read() {
    stop_app
    start_app QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || { fail "no main window"; return 1; }
    local tree page text links first second tab=$'\t' h="Quorvel Help"
    keys F1
    wait_window "$help_title" 20 >/dev/null || { fail "F1 opened no help window"; return 1; }
    tree=$(read_tree "$h")
    [[ $(head -n 1 <<<"$tree") == frame ]] && ok "the help window is a frame named $h" || fail "the help window is a $(head -n 1 <<<"$tree")"
    page=$(grep -m1 "^document frame${tab}" <<<"$tree" | cut -f2)
    [[ -n $page ]] && ok "the page is a document named \"$page\"" || fail "no named document in the help window: $(head -n 3 <<<"$tree" | tr '\t\n' '| ')"
    mapfile -t links < <(grep "^link${tab}" <<<"$tree" | cut -f2)
    if ((${#links[@]} >= 2)) && ! printf '%s\n' "${links[@]}" | grep -qx ''; then
        ok "its ${#links[@]} links are named"
    else
        fail "the page shows ${#links[@]} named links, not two or more: $(grep "^link" <<<"$tree" | head -n 3 | tr '\t\n' '| ')"
    fi
    text=$(read_document "$h" | tail -n +2)
    if (($(wc -l <<<"$text") >= 5)) && grep -qF -- "${links[0]}" <<<"$text"; then
        ok "its text reads as text, $(wc -l <<<"$text") lines"
    else
        fail "the page's text is not read as text: \"$(head -c 200 <<<"$text")\""
    fi
    [[ $(read_focus) == "document frame${tab}$page" ]] && ok "the page has the focus" || fail "the focus is on \"$(read_focus)\", not the page"

    keys Tab
    first=$(read_focus)
    keys Tab
    second=$(read_focus)
    if [[ $first == "link${tab}${links[0]}" && $second == "link${tab}${links[1]}" ]]; then
        ok "Tab reaches the links ${links[0]} and ${links[1]} in turn"
    else
        fail "Tab reached \"${first//$'\t'/ }\" and \"${second//$'\t'/ }\", not the links ${links[0]} and ${links[1]}"
    fi
    keys Return
    local followed=""
    wait_until 5 eval '[[ $(read_document "$h" | head -n 1) != "$page" ]]' && followed=$(read_document "$h" | head -n 1)
    if [[ -n $followed && $(read_focus) == "document frame${tab}$followed" ]]; then
        ok "Enter followed ${links[1]} to the page \"$followed\", which has the focus"
    else
        fail "Enter on ${links[1]} did not lead to another page with the focus (page \"$followed\", focus \"$(read_focus)\")"
    fi
    keys ctrl+w
    wait_until 5 is_gone "$help_title" && ok "Ctrl+W closed the help window" || fail "Ctrl+W did not close the help window"

    # Help Index from the menu: the index is named and has the focus.
    keys alt+h i
    if wait_window "$help_title" 20 >/dev/null; then
        tree=$(read_tree "$h")
        expect_read "the index is a list named Index" "$tree" "list${tab}Index${tab}$h${tab}"
        [[ $(read_focus) == "list item${tab}"* ]] && ok "the index has the focus" ||
            fail "after Help Index the focus is on \"$(read_focus)\", not in the index"
        keys Escape
        wait_until 5 is_gone "$help_title" || fail "Escape did not close the help window"
    else
        fail "Alt+H I opened no help window"
    fi

    # The Remove dialog: its list named by the label above it, described by the text of
    # the chosen template.
    keys alt+t r
    if wait_window '^Remove Template$' 20 >/dev/null; then
        tree=$(read_tree "Remove Template")
        [[ $(head -n 1 <<<"$tree") == dialog ]] && ok "Remove Template is a dialog" || fail "Remove Template is a $(head -n 1 <<<"$tree")"
        expect_read "its list is named Templates" "$tree" "list${tab}Templates${tab}Remove Template${tab}"
        local explained
        explained=$(read_description "Remove Template" Templates)
        [[ -n $explained ]] && ok "the list is described as \"$explained\"" || fail "the Templates list has no description"
        [[ $(read_focus) == "list item${tab}"* ]] && ok "the list has the focus" || fail "Remove Template opened with the focus on \"$(read_focus)\""
        keys Escape
        wait_until 5 is_gone '^Remove Template$' && ok "Escape closed it" || fail "Escape did not close Remove Template"
    else
        fail "Alt+T R opened no Remove Template dialog"
    fi
    stop_app
}

# 13. Under a larger font every notebook tab widens with its text, so none is clipped.
step_larger_font() {
    stop_app
    start_app QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || { fail "no main window"; return 1; }
    local normal larger name width wider
    normal=$(read_tab_widths)
    stop_app
    # A larger font, not a scaled screen: Qt would otherwise scale the whole window instead.
    start_app QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=168 || { fail "no main window under the larger font"; return 1; }
    larger=$(read_tab_widths)
    timeout 20 import -window root "$artifacts/larger-font.png" 2>/dev/null
    [[ -n $normal ]] || { fail "no notebook tabs in the accessibility tree"; return 1; }
    while IFS=$'\t' read -r name width; do
        wider=$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' <<<"$larger")
        # The text grows by 7/4; a tab that kept its width, or grew by its margins only, clips it.
        if [[ -n $wider ]] && ((wider * 100 >= width * 150)); then
            ok "the tab $name widens from $width to $wider pixels"
        else
            fail "the tab $name is ${wider:-not} pixels wide under the larger font, ${width} at the usual one"
        fi
    done <<<"$normal"
    stop_app
}

# A German locale of our own (LOCPATH), so neither root nor an installed de_DE is needed.
make_german_locale() {
    german=$work/locale
    mkdir -p "$german"
    localedef -i de_DE -f UTF-8 "$german/de_DE.UTF-8" >"$work/localedef.log" 2>&1
    # localedef warns with status 1 yet writes a usable locale; what counts is that it loads.
    LOCPATH=$german LC_ALL=de_DE.UTF-8 locale day 2>/dev/null | grep -q Sonntag
}

# 9. Under de_DE the year is still the four-digit year, on the page and in the files.
step_german_year() {
    if ! make_german_locale; then
        fail "could not make the de_DE.UTF-8 locale (see $work/localedef.log)"
        return 1
    fi
    ok "de_DE.UTF-8 loads (LOCPATH=$german)"
    stop_app
    start_app LOCPATH="$german" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 || { fail "no main window under de_DE"; return 1; }
    mkdir -p "$work/out-de"
    fill_settings "Ann Author" "Acme Parts" "$work/out-de"
    fill_part
    generate_from_menu || return 1
    local year
    year=$(date +%Y)
    if grep -q "^Copyright (c) $year Acme Parts\." "$work/out-de/$part_short/readme.txt"; then
        ok "readme.txt names the year $year"
    else
        fail "readme.txt does not name the year $year: $(grep -a -A1 Copyright "$work/out-de/$part_short/readme.txt" | tr -d '\r' | tr '\n' ' ')"
    fi
    check_component "$work/out-de/$part_short" "$work/expected-de" "$year" "$work/out-de" "Ann Author" "Acme Parts"
    stop_app
}

# ---------------------------------------------------------------------------------------

for tool in Xvfb openbox xdotool xprop xwininfo xdpyinfo xclip import convert localedef perl dbus-launch; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "python3-xlib is missing" >&2; exit 1; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is missing" >&2; exit 1; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "at-spi2-core is missing" >&2; exit 1; }

setup_environment
install_program || exit 1
start_xvfb || exit 1
start_openbox || exit 1
start_accessibility_bus || exit 1
echo "Desktop check of $prefix/quorvel on display $DISPLAY (artifacts in $artifacts)"

run_step "main window" step_main_window
run_step "generate" step_generate
run_step "help from the main window" step_help_from_main_window
run_step "help from a dialog" step_help_from_dialog
run_step "close and restore" step_close_and_restore
run_step "closed at the corner" step_corner_comes_back
run_step "first Generate" step_first_generate
run_step "read-only folder" step_read_only_folder
run_step "link in a shared folder" step_link_refused
run_step "changed files" step_changed_files
run_step "screen reader and keys" step_screen_reader
run_step "help and Remove read by a screen reader" step_help_read
run_step "tabs under a larger font" step_larger_font
run_step "year under de_DE" step_german_year

if ((${#failed_steps[@]})); then
    echo "Desktop check FAILED in ${#failed_steps[@]} step(s): ${failed_steps[*]}"
    exit 1
fi
echo "Desktop check passed"
