#!/usr/bin/env bash
# Drives the real program in an X server without a window manager: hover looks
# of the minimise and close pictures, dragging by the title strip, and the close
# picture ending the process without leaving temporary files behind.
#   $1  path of the seqrename program
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/desktop.bash"
x11_begin "$1" ""
"$PROGRAM" &
APP_PID=$!
WID="$(timeout 10 xdotool search --sync --onlyvisible --pid "$APP_PID" | head -n1)"
[ -n "$WID" ] || fail "window never showed"
sleep 0.5

# Window origin in root coordinates.
origin() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  echo "$X $Y"
}
# Colour of the root window's pixel at (x, y) as "r g b".
pixel() {
  import -window root "$WORK/shot.png"
  convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
# Colour of an asset picture's pixel at (x, y).
asset_pixel() {
  convert "$HERE/../../assets/$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
# Whether two "r g b" colours lie within 24 of each other in every channel.
near() {
  local a=($1) b=($2) i
  for i in 0 1 2; do
    local d=$(( ${a[$i]} - ${b[$i]} )); d=${d#-}
    [ "$d" -le 24 ] || return 1
  done
}

read -r WX WY <<<"$(origin)"
MIN_X=$((WX + 430 + 5)); MIN_Y=$((WY + 6 + 7))     # centre of the minimise pair
CLOSE_X=$((WX + 461 + 5)); CLOSE_Y=$((WY + 6 + 7)) # centre of the close pair

expect_look() { # expect_look X Y ASSET what
  local seen want
  seen="$(pixel "$1" "$2")"
  want="$(asset_pixel "$3" 5 7)"
  near "$seen" "$want" || fail "$4: screen shows ($seen), $3 has ($want)"
}

# The two looks of each pair must be told apart for the checks below to mean anything.
near "$(asset_pixel window_min.jpg 5 7)" "$(asset_pixel window_min_hover.jpg 5 7)" &&
  fail "minimise looks cannot be told apart"

expect_look "$MIN_X" "$MIN_Y" window_min.jpg "minimise at rest"
xdotool mousemove "$MIN_X" "$MIN_Y"; sleep 0.3
expect_look "$MIN_X" "$MIN_Y" window_min_hover.jpg "minimise under the pointer"
xdotool mousemove "$CLOSE_X" "$CLOSE_Y"; sleep 0.3
expect_look "$CLOSE_X" "$CLOSE_Y" window_close_hover.jpg "close under the pointer"
# The hover looks stay until the pointer crosses the title strip.
expect_look "$MIN_X" "$MIN_Y" window_min_hover.jpg "minimise after the pointer left it"
xdotool mousemove $((WX + 200)) $((WY + 20)); sleep 0.3
expect_look "$MIN_X" "$MIN_Y" window_min.jpg "minimise after the title strip"
expect_look "$CLOSE_X" "$CLOSE_Y" window_close.jpg "close after the title strip"

# Drag the title strip by 60 x 50 pixels.
xdotool mousedown 1; sleep 0.1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((WX + 200 + step * 10)) $((WY + 20 + step * 50 / 6)); sleep 0.05
done
xdotool mouseup 1; sleep 0.3
read -r NX NY <<<"$(origin)"
[ $((NX - WX)) -eq 60 ] && [ $((NY - WY)) -eq 50 ] ||
  fail "window moved by ($((NX - WX)), $((NY - WY))) instead of (60, 50)"

# The close picture ends the program and leaves no temporary file.
CLOSE_X=$((NX + 461 + 5)); CLOSE_Y=$((NY + 6 + 7))
xdotool mousemove "$CLOSE_X" "$CLOSE_Y"; sleep 0.2
xdotool click 1
for _ in $(seq 50); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "program still running after the close picture"
wait "$APP_PID" 2>/dev/null
APP_PID=""
left="$(find "$TMPDIR" -mindepth 1 | head -n 5)"
[ -z "$left" ] || fail "temporary files left: $left"
echo "PASS: hover looks, title-strip drag and close under a real X server"
