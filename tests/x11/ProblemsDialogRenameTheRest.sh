#!/usr/bin/env bash
# Drives the real program in an X server: three files given on its command
# line, the first of which would take the name of a file that is not in the
# list. The rename button brings up the problems dialog and renames nothing;
# a mouse click on "Rename the rest" renames the other two, and the message
# that lists the skipped entry follows.
#   $1  path of the seqrename program
set -uo pipefail
source "$(dirname "$0")/desktop.bash"
x11_begin "$1" ""

FILES="$WORK/files"
mkdir -p "$FILES"
printf 'a' >"$FILES/a.txt"
printf 'b' >"$FILES/b.txt"
printf 'c' >"$FILES/c.txt"
printf 'stranger' >"$FILES/x_01.txt" # the new name of a.txt is taken
listing() { (cd "$FILES" && for f in *; do printf '%s=%s ' "$f" "$(cat "$f")"; done); }
BEFORE="$(listing)"

# The program's windows, newest last.
windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null; }
# Waits until the program shows `$1` windows; prints the newest.
wait_windows() {
  local _
  for _ in $(seq 50); do
    [ "$(windows | wc -l)" -ge "$1" ] && { windows | tail -n1; return 0; }
    sleep 0.1
  done
  return 1
}

(cd "$FILES" && exec "$PROGRAM" a.txt b.txt c.txt) &
APP_PID=$!
WID="$(timeout 10 xdotool search --sync --onlyvisible --pid "$APP_PID" | head -n1)"
[ -n "$WID" ] || fail "window never showed"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WID")" # X, Y: the window's origin

# The base-name box at (345, 90), 111 x 36; the rename button at (340, 370), 116 x 46.
xdotool mousemove $((X + 400)) $((Y + 105)) click 1; sleep 0.2
xdotool type --delay 50 "x"; sleep 0.2
xdotool mousemove $((X + 398)) $((Y + 393)); sleep 0.2
xdotool click 1

DIALOG="$(wait_windows 2)" || fail "the problems dialog never showed"
sleep 0.3

# The dialog's buttons sit in its bottom-right corner: "Cancel" last, and
# "Rename the rest" left of it, their middles about 23 pixels above the bottom
# edge and 160 pixels left of the right edge.
eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
xdotool mousemove $((X + WIDTH - 160)) $((Y + HEIGHT - 23)); sleep 0.2
# Nothing changed while the dialog waited: the disk as it is at the choice.
[ "$(listing)" = "$BEFORE" ] || fail "files changed before the choice: $(listing)"
xdotool click 1
MESSAGE="$(wait_windows 2)" || fail "no window after the choice"
for _ in $(seq 50); do
  [ "$MESSAGE" != "$DIALOG" ] && break
  sleep 0.1
  MESSAGE="$(windows | tail -n1)"
done
[ "$MESSAGE" != "$DIALOG" ] || fail "the problems dialog is still open: the click missed its button"

AFTER="a.txt=a x_01.txt=stranger x_02.txt=b x_03.txt=c "
[ "$(listing)" = "$AFTER" ] || fail "expected $AFTER, found $(listing)"
# The message lists the skipped entry and can be closed from the keyboard.
xdotool windowfocus --sync "$MESSAGE"; sleep 0.1
xdotool key Return
for _ in $(seq 50); do
  [ "$(windows | wc -l)" -eq 1 ] && break
  sleep 0.1
done
[ "$(windows | wc -l)" -eq 1 ] || fail "the message did not close"
echo "PASS: problems dialog, rename the rest by a click, the report message"
