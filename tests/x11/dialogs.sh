#!/bin/bash
# Dialog tests: runs wgdialog on the X server of the fixture, drives its
# widgets with xdotool and reads geometry back with xwininfo.
#   dialogs.sh CASE FIXTURE_DIR WGDIALOG
set -u
case_name=$1
fixture=$2
prog=$3

label=$case_name
. "$(dirname "$0")/common.sh"

need_tools xdotool xwininfo
use_display "$fixture"

# ---- helpers --------------------------------------------------------------

start() {
    timeout 60 "$prog" "$@" >"$work/out" 2>&1 &
    pid=$!
}

# Waits for the window with exactly this title.
find_window() {
    local id
    id=$(timeout 20 xdotool search --sync --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] || fail "no window '$1'"
    echo "$id"
}

# Waits until the program has written the Nth line matching a pattern
# (default the first) and prints it.
wait_line() {
    local pattern=$1 nth=${2:-1} line
    for _ in $(seq 400); do
        line=$(grep -E "$pattern" "$work/out" 2>/dev/null | sed -n "${nth}p")
        if [ -n "$line" ]; then
            echo "$line"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    line=$(grep -E "$pattern" "$work/out" 2>/dev/null | sed -n "${nth}p")
    [ -n "$line" ] || fail "no line '$pattern' ($nth)"
    echo "$line"
}

# X window of a widget the program reported (Nth report, default first).
window_of() { wait_line "^xid $1 " "${2:-1}" | awk '{print $3}'; }

# x y width height of a window, absolute.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; }

finish() {
    local rc
    wait "$pid"
    rc=$?
    pid=""
    [ "$rc" -eq 0 ] || fail "exit status $rc"
}

expect_eq() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }

# ---- cases ----------------------------------------------------------------

case "$case_name" in
ids)
    # The same dialog in terminal mode and on the display has the same IDs.
    ascii=$(timeout 20 "$prog" ids asci </dev/null | grep '^ids ')
    [ -n "$ascii" ] || fail "no IDs in terminal mode"
    start ids
    find_window "Dialog ids" >/dev/null
    shown=$(wait_line '^ids ')
    expect_eq "$shown" "$ascii" "IDs on the display"
    expect_eq "$shown" "ids 1 2 3 4 9 11 12 13 14 15" "IDs"
    click "$(window_of ok)" 5 5
    finish
    ;;
layout)
    start layout
    main=$(find_window "Dialog layout")
    read -r _ cw ch < <(wait_line '^char ')
    vspace=$((ch / 2))
    hspace=$((cw * 4))
    read -r _ y1 _ h1 < <(geometry "$(window_of l1)")
    read -r _ y2 _ _ < <(geometry "$(window_of l2)")
    expect_eq "$h1" "$((ch * 5 / 4))" "label height (1.25 character heights)"
    expect_eq "$((y2 - y1))" "$((h1 + vspace))" "second label below the first"
    read -r x1 yc _ hc1 < <(geometry "$(window_of c1)")
    read -r x2 _ _ hc2 < <(geometry "$(window_of c2)")
    read -r _ _ _ hc3 < <(geometry "$(window_of c3)")
    expect_eq "$((x2 - x1))" "$((20 * cw + hspace))" "next widget of a HORI base"
    tallest=$hc1
    [ "$hc2" -gt "$tallest" ] && tallest=$hc2
    [ "$hc3" -gt "$tallest" ] && tallest=$hc3
    [ "$hc2" -gt "$hc1" ] || fail "the list should be the tallest widget of the row"
    read -r _ yb _ _ < <(geometry "$(window_of below)")
    expect_eq "$yb" "$((yc + tallest + vspace))" "widget below a HORI base"
    read -r _ _ ws hs < <(geometry "$(window_of scale)")
    expect_eq "$hs" "$((20 * cw / 2))" "height of a vertical scale"
    expect_eq "$(wait_line '^orientation ')" "orientation vertical horizontal" "scale orientation"
    expect_eq "$(wait_line '^filemenu ')" "filemenu 1 2" "File menu of two file fields"
    : "$ws"
    # The first entry of the File menu opens the file selection of the
    # first file field; its answer goes into that field.
    click "$(window_of filecascade)" 5 5
    xdotool key Return
    fsb=""
    for _ in $(seq 400); do
        fsb=$(xdotool search --name "^Dialog layout\$" 2>/dev/null | grep -vx "$main" | head -n1)
        [ -n "$fsb" ] && break
        sleep 0.05
    done
    [ -n "$fsb" ] || fail "no file selection dialog"
    # Under load the dialog is mapped before its text field takes the
    # focus: wait for the focus and give the field a moment, so that no
    # keystroke is lost.
    xdotool windowfocus --sync "$fsb" 2>/dev/null || true
    sleep 0.5
    xdotool mousemove --window "$fsb" 200 200
    xdotool type --delay 40 "zz.dat"
    xdotool key Return
    click "$(window_of ok)" 5 5
    finish
    expect_eq "$(grep '^file1 ' "$work/out")" "file1 $PWD/zz.dat" "file chosen in the dialog"
    expect_eq "$(grep '^file2 ' "$work/out")" "file2 b.dat" "second file field"
    ;;
values)
    start values
    find_window "Dialog values" >/dev/null
    click "$(window_of toggle)" 8 8
    text=$(window_of text)
    read -r _ _ tw th < <(geometry "$text")
    click "$text" $((tw - 4)) $((th / 2))
    xdotool key End
    xdotool type "def"
    list=$(window_of list)
    read -r _ _ _ lh < <(geometry "$list")
    click "$list" 10 $((lh * 5 / 6))
    click "$(window_of r)" 8 8
    click "$(window_of ok)" 5 5
    finish
    expect_eq "$(grep '^values ' "$work/out")" "values 1 abcdef 3 3" "values after OK"
    ;;
nested)
    start nested
    find_window "Level one" >/dev/null
    pbut=$(window_of pbut)
    ok1=$(window_of ok1)
    id=$(wait_line '^pbut ' | awk '{print $2}')
    # OK of level 2 ends level 2 only.
    click "$pbut" 5 5
    find_window "Level two" >/dev/null
    expect_eq "$(wait_line '^callback ')" "callback $id 7" "callback arguments"
    click "$(window_of ok2 1)" 5 5
    wait_line '^level2 done' >/dev/null
    kill -0 "$pid" 2>/dev/null || fail "level 1 ended with level 2"
    grep -q '^level1 done' "$work/out" && fail "level 1 ended with level 2"
    # An OK button of level 1 pressed while level 2 runs ends both.
    click "$pbut" 5 5
    window_of ok2 2 >/dev/null
    click "$ok1" 5 5
    finish
    expect_eq "$(grep -c '^level2 done' "$work/out")" "2" "level 2 loops ended"
    grep -q '^level1 done' "$work/out" || fail "level 1 did not end"
    ;;
cursor)
    start cursor
    find_window "Dialog draw" >/dev/null
    draw=$(window_of draw)
    for p in "10 20" "30 40" "50 60" "70 80"; do
        # shellcheck disable=SC2086
        click "$draw" $p 1
    done
    click "$draw" 5 5 2
    finish
    expect_eq "$(grep '^points ' "$work/out")" "points 3 1 10,20 30,40 50,60" "cursor input in a draw widget"
    ;;
dialogs)
    start dialogs
    q=$(find_window "Question")
    xdotool mousemove --window "$q" 20 20
    xdotool key Escape
    expect_eq "$(wait_line '^dwgbut ')" "dwgbut 0" "No in dwgbut"
    e=$(find_window "Entry")
    xdotool mousemove --window "$e" 20 20
    xdotool type "de"
    xdotool key Return
    expect_eq "$(wait_line '^dwgtxt ')" "dwgtxt abcde" "text of dwgtxt"
    c=$(find_window "Choice")
    xdotool mousemove --window "$c" 20 20
    xdotool key Return
    expect_eq "$(wait_line '^dwglis ')" "dwglis 2" "preselection of dwglis"
    finish
    ;;
widths)
    start widths
    find_window "Dialog widths" >/dev/null
    read -r _ ch < <(wait_line '^char ' | awk '{print $2, $3}')
    read -r rw < <(xwininfo -root | awk '/Width:/ {print $NF}')
    read -r xb _ wb hb < <(geometry "$(window_of blank)")
    read -r xa _ wa ha < <(geometry "$(window_of a)")
    expect_eq "$wb $wa" "$((rw / 10)) $((rw / 10))" "widths of 10 % of the screen"
    expect_eq "$hb" "$((ch * 3 / 4))" "height of a blank label"
    expect_eq "$ha" "$((ch * 5 / 4))" "height of a label"
    [ "$xa" -gt "$xb" ] || fail "labels of a HORI dialog side by side"
    expect_eq "$(wait_line '^scrolled ')" "scrolled 0 1" "lists of 8 and 9 items"
    click "$(window_of ok)" 5 5
    finish
    ;;
extremes)
    # Scrolled texts of INT_MAX and INT_MIN lines, and a label placed with
    # layout values at the ends of the window range: shown and ended by
    # sendok; the layout values beyond that range are refused.
    start extremes
    finish
    expect_eq "$(grep '^ids ' "$work/out")" "ids 2 3 4" "IDs of the scrolled texts and the label"
    expect_eq "$(grep -c '^>>>> Bad value in SWG' "$work/out")" "4" "refused layout values"
    grep -q '^done' "$work/out" || fail "the dialog did not end"
    ;;
send)
    start send
    shell=$(find_window "Dialog send")
    read -r sx sy sw sh < <(geometry "$shell")
    read -r rw rh < <(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')
    cx=$((sx + sw / 2 - rw / 2))
    cy=$((sy + sh / 2 - rh / 2))
    # The Form is centred; the shell around it adds the menu bar and frame.
    [ "${cx#-}" -le 8 ] && [ "${cy#-}" -le 30 ] || fail "dialog not centred: $sx $sy $sw $sh"
    text=$(window_of text)
    click "$text" 5 5
    xdotool type "typed"
    click "$(window_of message)" 5 5
    m=$(find_window "Message")
    xdotool mousemove --window "$m" 20 20
    xdotool key Return
    wait_line '^msgbox closed' >/dev/null
    click "$(window_of end)" 5 5
    finish
    expect_eq "$(grep '^values ' "$work/out")" "values typed" "text copied by sendok"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
