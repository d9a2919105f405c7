#!/bin/bash
# Window tests: runs x11plot on the X server of the fixture and checks what
# it shows with independent X clients: titles and geometry (xdotool,
# xwininfo), pixels (xwd and ImageMagick), clicks and keys (xdotool).
#   x11cases.sh CASE FIXTURE_DIR X11PLOT [SCREEN]
# SCREEN is truecolor (1280x1024x24) or pseudocolor (1024x768x8).
set -u
case_name=$1
fixture=$2
prog=$3
screen=${4:-truecolor}

status=""
label=$case_name
. "$(dirname "$0")/common.sh"

need_tools xdotool xwininfo xwd
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || CONVERT=$(command -v convert) || fail "ImageMagick is not installed"

if [ "$case_name" != no_display ]; then
    use_display "$fixture"
fi

# ---- helpers --------------------------------------------------------------

regex() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'; }

# Id of the window with exactly this title, waiting for it to appear.
find_window() {
    local id
    id=$(timeout 20 xdotool search --sync --name "^$(regex "$1")\$" 2>/dev/null | head -n1)
    [ -n "$id" ] || return 1
    echo "$id"
}

title_of() { xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p'; }

geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# Colour of one window pixel as #RRGGBB, read from the server.
pixel() {
    xwd -silent -id "$1" 2>/dev/null | "$CONVERT" xwd:- -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr a-f A-F
}

expect_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "pixel ($2, $3) is '$got', expected $4 ($5)"
}

run() {
    "$prog" "$@" >"$work/out" 2>&1 &
    pid=$!
}

# Runs the program with a pipe on its standard input for its STEP lines.
run_steps() {
    mkfifo "$work/in"
    "$prog" "$@" <"$work/in" >"$work/out" 2>&1 &
    pid=$!
    exec 7>"$work/in"
}

next_step() { echo go >&7; }

# Waits until the program has printed a line matching the pattern.
wait_line() {
    for _ in $(seq 600); do
        grep -q -- "$1" "$work/out" 2>/dev/null && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            grep -q -- "$1" "$work/out" 2>/dev/null && return 0
            fail "the program ended without printing '$1'"
        fi
        sleep 0.05
    done
    fail "the program did not print '$1'"
}

line_of() { grep -m1 -- "^$1" "$work/out"; }

# Waits at most the given seconds for the program to end; sets status.
wait_exit() {
    local i
    for ((i = 0; i < $1 * 20; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "the program still runs after $1 s"
    wait "$pid"
    status=$?
    pid=""
}

# Proves that the program still waits: the window is mapped again, which
# clears it, and only a program that still reads its events paints the red
# picture back. Events arrive in order, so everything sent before has been
# read without ending the wait.
still_waiting() {
    xdotool windowunmap --sync "$1" || fail "window $1 is gone"
    xdotool windowmap --sync "$1" || fail "window $1 is gone"
    for _ in $(seq 400); do
        [ "$(pixel "$1" 5 5)" = "#FF0000" ] && return 0
        sleep 0.05
    done
    fail "window $1 was not painted again: the program no longer waits"
}

click_at() { xdotool mousemove --window "$1" "$2" "$3" click "$4"; }

# ---- cases ----------------------------------------------------------------

continue_title="TORVEX 1 / Click MB2 or MB3 to continue ..."

case "$case_name" in
end_wait)
    # Automatic size and place on a 1280 x 1024 screen, the picture shown at
    # the end, button 1 ignored, button 2 ends the program at once.
    run plain FULL/NONE
    id=$(find_window "$continue_title") || fail "no window '$continue_title'"
    [ "$(geometry "$id")" = "416 410 853 603" ] || fail "geometry $(geometry "$id"), expected 416 410 853 603"
    expect_pixel "$id" 426 301 "#FF0000" "the page filled with colour 253"
    click_at "$id" 100 100 1
    still_waiting "$id"
    xdotool click 2
    wait_exit 2
    [ "$status" = 0 ] || fail "exit status $status"
    grep -q ENDED "$work/out" || fail "tvxfin did not return"
    ;;
quick)
    # A quick plot at level 0 without a device opens the screen window and
    # waits for the end; button 2 ends it and the library is at level 0.
    run quick
    id=$(find_window "$continue_title") || fail "no window '$continue_title'"
    click_at "$id" 100 100 2
    wait_exit 2
    [ "$status" = 0 ] || fail "exit status $status"
    grep -q "LEVEL 0" "$work/out" || fail "not back at level 0"
    grep -q ENDED "$work/out" || fail "qplot did not return"
    ;;
end_keys)
    # end mode/key, title, a key or button that must not end, one that must
    while read -r mode title ignore finish; do
        run plain "$mode"
        t="TORVEX 1 / Click MB2 or MB3${title//_/ }to continue ..."
        id=$(find_window "$t") || fail "$mode: no window '$t'"
        xdotool windowfocus --sync "$id" key "$ignore"
        still_waiting "$id"
        if [ "$finish" = button3 ]; then
            click_at "$id" 50 50 3
        else
            xdotool key "$finish"
        fi
        wait_exit 3
        [ "$status" = 0 ] || fail "$mode: exit status $status"
    done <<'EOF'
FULL/RETU _or_RETURN_ Escape Return
FULL/ESCA _or_ESC_ Return Escape
NOER/NONE _ Return button3
EOF
    ;;
delay)
    # DELA waits until the whole seconds since its start exceed the delay:
    # a delay of 1 shows the window for one to two seconds, a delay of 0
    # ends at the next change of the whole second.
    run plain DELA/NONE 1
    find_window "TORVEX 1 / Delay time 1 seconds" >/dev/null || fail "no delay title"
    wait_exit 3
    [ "$status" = 0 ] || fail "exit status $status"
    run plain DELA/NONE 0
    wait_exit 2
    [ "$status" = 0 ] || fail "exit status $status"
    ;;
pixels)
    # Colour table: 99 blue, 100 yellow, 253 red, 254 green, 255 white,
    # 0 black. With 256 cells an index shows its own entry; on an 8-bit
    # screen with 129 cells index n shows entry 2 * ((n + 1) / 2) - 1.
    if [ "$screen" = truecolor ]; then box="#00FF00" poly="#FFFF00"; else box="#FF0000" poly="#0000FF"; fi
    run pixels
    id=$(find_window "$continue_title") || fail "no window '$continue_title'"
    expect_pixel "$id" 100 100 "$box" "filled box in colour 254"
    expect_pixel "$id" 400 287 "#FFFFFF" "line in colour 255"
    expect_pixel "$id" 400 300 "#000000" "background"
    expect_pixel "$id" 574 480 "$poly" "filled triangle in colour 100"
    expect_pixel "$id" 574 86 "#FFFFFF" "single point"
    expect_pixel "$id" 575 86 "#000000" "beside the single point"
    click_at "$id" 10 10 3
    wait_exit 3
    [ "$status" = 0 ] || fail "exit status $status"
    # With colour mode FULL every index has a cell of its own, in a private
    # colour map on an 8-bit screen.
    run pixels FULL
    id=$(find_window "$continue_title") || fail "no window '$continue_title'"
    expect_pixel "$id" 100 100 "#00FF00" "filled box in colour 254, colour mode FULL"
    expect_pixel "$id" 574 480 "#FFFF00" "filled triangle in colour 100, colour mode FULL"
    expect_pixel "$id" 400 300 "#000000" "background, colour mode FULL"
    click_at "$id" 10 10 3
    wait_exit 3
    [ "$status" = 0 ] || fail "exit status $status"
    ;;
cursor)
    run cursor
    wait_line "READY 1"
    id=$(find_window "TORVEX 1 / Working") || fail "no working window"
    read -r w h < <(geometry "$id" | awk '{print $3, $4}')
    click_at "$id" 101 50 1
    wait_line "^CSRPT1"
    want=$(awk -v w="$w" -v h="$h" 'BEGIN {
        s = (w - 1) / 2969; if ((h - 1) / 2099 < s) s = (h - 1) / 2099
        printf "CSRPT1 %d %d", int(101 / s + 0.5), int(50 / s + 0.5) }')
    [ "$(line_of CSRPT1)" = "$want" ] || fail "'$(line_of CSRPT1)', expected '$want' (plot units)"
    wait_line "READY 2"
    for p in "10 20" "30 40" "50 60" "70 80" "90 100"; do
        # shellcheck disable=SC2086
        click_at "$id" $p 1
    done
    click_at "$id" 5 5 3
    wait_line "^CSRPTS"
    [ "$(line_of CSRPTS)" = "CSRPTS 3 1 10,20 30,40 50,60" ] || fail "'$(line_of CSRPTS)'"
    wait_line "READY 3"
    xdotool mousemove --window "$id" 5 5 mousedown 1
    xdotool mousemove --window "$id" 15 25
    xdotool mousemove --window "$id" 35 45 mouseup 1
    wait_line "^CSRMOV"
    [ "$(line_of CSRMOV)" = "CSRMOV 3 0 5,5 15,25 35,45" ] || fail "'$(line_of CSRMOV)'"
    wait_exit 3
    [ "$status" = 0 ] || fail "exit status $status"
    ;;
drag)
    run drag
    wait_line "READY"
    id=$(find_window "TORVEX 1 / Working") || fail "no working window"
    still_waiting "$id"
    xdotool mousemove --window "$id" 5 5 mousedown 1
    xdotool mousemove --window "$id" 35 45 mouseup 1
    wait_line "^CSRMOV"
    [ "$(line_of CSRMOV)" = "CSRMOV 2 0" ] || fail "'$(line_of CSRMOV)'"
    wait_exit 3
    [ "$status" = 0 ] || fail "exit status $status"
    ;;
windows)
    run_steps windows
    wait_line "STEP opened"
    id2=$(find_window "TORVEX 2 / Working") || fail "window 2 has no working title"
    id1=$(find_window "TORVEX 1") || fail "window 1 has no plain title"
    [ "$(geometry "$id2")" = "416 31 853 603" ] || fail "window 2 at $(geometry "$id2")"
    [ "$(geometry "$id1")" = "416 410 853 603" ] || fail "window 1 at $(geometry "$id1")"
    [ "$(grep -c '^WINID 2' "$work/out")" = 1 ] || fail "winid after opnwin"
    next_step
    wait_line "STEP selected"
    [ "$(title_of "$id1")" = "TORVEX 1 / Working" ] || fail "window 1 title '$(title_of "$id1")'"
    [ "$(title_of "$id2")" = "TORVEX 2" ] || fail "window 2 title '$(title_of "$id2")'"
    grep -q '^WINID 1' "$work/out" || fail "winid after selwin"
    next_step
    wait_line "STEP titled"
    [ "$(title_of "$id1")" = "Own title" ] || fail "window 1 title '$(title_of "$id1")'"
    [ "$(title_of "$id2")" = "TORVEX 2" ] || fail "window 2 title '$(title_of "$id2")'"
    next_step
    wait_line "STEP closed"
    xwininfo -id "$id2" >/dev/null 2>&1 && fail "window 2 still exists after clswin"
    [ "$(grep -c '^WINID 1' "$work/out")" = 2 ] || fail "winid after clswin"
    next_step
    wait_exit 3
    [ "$status" = 0 ] || fail "exit status $status"
    ;;
noer)
    # NOER leaves the window open; the next plot replaces it.
    run_steps noer
    id=$(find_window "$continue_title") || fail "no window '$continue_title'"
    click_at "$id" 20 20 2
    wait_line "STEP second"
    first=$(grep '^XID' "$work/out" | sed -n 1p | cut -d' ' -f2)
    second=$(grep '^XID' "$work/out" | sed -n 2p | cut -d' ' -f2)
    [ "$first" = "$id" ] || fail "getxid gave $first, the window is $id"
    [ "$second" != "$first" ] || fail "the second plot did not make a new window"
    xwininfo -id "$first" >/dev/null 2>&1 && fail "the first window was not replaced"
    [ "$(title_of "$second")" = "TORVEX 1 / Working" ] || fail "second window title '$(title_of "$second")'"
    next_step
    wait_exit 3
    [ "$status" = 0 ] || fail "exit status $status"
    ;;
query)
    if [ "$screen" = truecolor ]; then want="SCREEN 1280 1024 24 XWIN"; else want="SCREEN 1024 768 8 XWIN"; fi
    run query
    wait_exit 10
    [ "$status" = 0 ] || fail "exit status $status"
    [ "$(line_of SCREEN)" = "$want" ] || fail "'$(line_of SCREEN)', expected '$want'"
    [ "$(line_of XID)" = "XID 1 1 -1" ] || fail "'$(line_of XID)'"
    run cons
    wait_exit 10
    [ "$(line_of DEVICE)" = "DEVICE 80" ] || fail "CONS with a display: '$(line_of DEVICE)'"
    ;;
no_display)
    unset DISPLAY
    run cons
    wait_exit 10
    [ "$(line_of DEVICE)" = "DEVICE 101" ] || fail "CONS without a display: '$(line_of DEVICE)'"
    run plain
    wait_exit 10
    [ "$status" != 0 ] || fail "the program ended with status 0 without a display"
    printf ' <<<< X-Window display cannot be opened!\n        **** STOP in TVXINI ****\n' >"$work/want"
    diff "$work/want" "$work/out" || fail "messages differ"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
