#!/usr/bin/env bash
# Drives the real program in an X server: two files given on its command line
# (one named with a byte that is not UTF-8) fill the list; the first entry is
# dragged below the last with the mouse; a base name is typed and the rename
# button pressed; the files must then carry their new names in the new order.
#   $1  path of the seqrename program
set -uo pipefail
source "$(dirname "$0")/desktop.bash"
x11_begin "$1" ""

# Paths long enough that the list scrolls sideways well beyond its width.
FILES="$WORK/pictures from the summer holiday by the sea"
mkdir -p "$FILES"
LATIN1="$(printf 'caf\351.jpg')" # "café" in Latin-1: not valid UTF-8
printf 'first' >"$FILES/$LATIN1"
printf 'second' >"$FILES/beach.png"

# Relative paths, as a shell glob gives them.
(cd "$FILES" && exec "$PROGRAM" "$LATIN1" beach.png) &
APP_PID=$!
WID="$(timeout 10 xdotool search --sync --onlyvisible --pid "$APP_PID" | head -n1)"
[ -n "$WID" ] || fail "window never showed"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WID")" # X, Y: the window's origin

# The list lies at (15, 75) and is 316 x 340 pixels; its first entry is at the
# top. Drag that entry to the empty part below the last one.
xdotool mousemove $((X + 60)) $((Y + 80)); sleep 0.2
xdotool mousedown 1; sleep 0.1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((X + 60)) $((Y + 80 + step * 30)); sleep 0.05
done
xdotool mouseup 1; sleep 0.3

# The base-name box at (345, 90), 111 x 36; the rename button at (340, 370), 116 x 46.
xdotool mousemove $((X + 400)) $((Y + 105)) click 1; sleep 0.2
xdotool type --delay 50 "sea"; sleep 0.2
xdotool mousemove $((X + 398)) $((Y + 393)); sleep 0.2
xdotool click 1
for _ in $(seq 100); do
  [ -e "$FILES/sea_01.png" ] && [ -e "$FILES/sea_02.jpg" ] && break
  sleep 0.05
done

[ "$(cat "$FILES/sea_01.png" 2>/dev/null)" = "second" ] ||
  fail "beach.png is not sea_01.png: $(ls "$FILES" | tr '\n' ' ')"
[ "$(cat "$FILES/sea_02.jpg" 2>/dev/null)" = "first" ] ||
  fail "the Latin-1 name is not sea_02.jpg: $(ls "$FILES" | tr '\n' ' ')"
[ ! -e "$FILES/$LATIN1" ] || fail "the Latin-1 name is still there"
echo "PASS: command-line paths, an in-list drag and a rename of a name that is not UTF-8"
