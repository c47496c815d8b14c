# Shared by the real X server tests (tests/x11/*.sh). Source it, do not run it.
# Every result is read from the screen, the disk or /proc, never from the
# program's own reporting. Places in the program's windows are given in twips,
# as the windows are laid out, and turned into screen pixels at the scale the
# program runs at.

X11_HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$X11_HERE/../../scripts/common.sh"

APP_PID=""
SOURCE_PID=""
LOOK_PID=""
# Folders outside the work folder that the test made; removed at the end.
MADE=()
WM_PID=""
SCALE=1

# x11_begin PROGRAM DRAG_SOURCE [SCREEN_SIZE]: skips the test (exit 77) where
# a tool is missing, makes the work folder, private TMPDIR and state folder
# included, and starts Xvfb and the screen reader (ScreenLook, which the
# variable SEQ_SCREEN_LOOK names). Everything is ended and removed when the
# script exits.
x11_begin() {
  PROGRAM="$1"
  DRAG_SOURCE="$2"
  local tool
  for tool in Xvfb xdotool import convert xdpyinfo xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool missing"; exit 77; }
  done
  [ -x "${SEQ_SCREEN_LOOK:-}" ] || { echo "skipped: SEQ_SCREEN_LOOK names no screen reader"; exit 77; }
  WORK="$(mktemp -d)"
  export QT_QPA_PLATFORM=xcb
  export TMPDIR="$WORK/tmp"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  # The batches' journal and undo record stay in the work folder, never in
  # the user's own state folder.
  export XDG_STATE_HOME="$WORK/state"
  mkdir -p "$TMPDIR" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  trap x11_end EXIT
  start_xvfb "${3:-1280x800}" || fail "no X server"
  # One screen reader for the whole test, asked through two named pipes that
  # stay open in this shell (and so in the subshells that ask it).
  mkfifo "$WORK/look.in" "$WORK/look.out"
  env -u QT_SCALE_FACTOR "$SEQ_SCREEN_LOOK" <"$WORK/look.in" >"$WORK/look.out" &
  LOOK_PID=$!
  exec {LOOK_IN}>"$WORK/look.in" {LOOK_OUT}<"$WORK/look.out"
}

x11_end() {
  local pid
  for pid in "$APP_PID" "$SOURCE_PID" "$LOOK_PID" "$WM_PID" "${XVFB_PID:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  rm -rf "$WORK" "${MADE[@]}"
}

# Keeps a picture of the screen next to the test's output, then fails.
fail() {
  echo "FAIL: $*"
  [ -n "${DISPLAY:-}" ] && import -window root "$PWD/$(basename "$0" .sh)-failure.png" 2>/dev/null &&
    echo "screen at the failure: $PWD/$(basename "$0" .sh)-failure.png"
  exit 1
}

# Starts openbox and waits until it manages the screen.
start_wm() {
  command -v openbox >/dev/null || { echo "skipped: openbox missing"; exit 77; }
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}

# start_program SCALE: starts the program at QT_SCALE_FACTOR=SCALE and waits
# for its window; WID is the main window, (WX, WY) its top-left corner.
start_program() {
  SCALE="$1"
  QT_SCALE_FACTOR="$SCALE" "$PROGRAM" &
  APP_PID=$!
  WID="$(timeout 10 xdotool search --sync --onlyvisible --pid "$APP_PID" | head -n1)"
  [ -n "$WID" ] || fail "the main window never showed"
  sleep 0.5
  geometry "$WID"
  WX=$GX
  WY=$GY
}

# Screen pixels of a length in twips at the program's scale.
px() { echo $(($1 * SCALE / 15)); }
# at LEFT TOP: the screen point of a place in the main window, in twips.
at() { echo "$((WX + $(px "$1"))) $((WY + $(px "$2")))"; }
# centre LEFT TOP WIDTH HEIGHT: the screen point in the middle of a control.
centre() { at $(($1 + $3 / 2)) $(($2 + $4 / 2)); }

# A fingerprint of what the screen shows in a rectangle of the main window,
# in twips: LEFT TOP WIDTH HEIGHT.
look() {
  local x y answer
  read -r x y <<<"$(at "$1" "$2")"
  echo "$x $y $(px "$3") $(px "$4")" >&"$LOOK_IN"
  read -r -t 10 answer <&"$LOOK_OUT" && [ "$answer" != error ] || fail "the screen reader did not answer"
  echo "$answer"
}

# wait_look RECT... EXPECTED [SECONDS]: waits until the rectangle shows
# EXPECTED (a fingerprint); wait_look_change does the same for anything else.
wait_look() {
  local until=$((SECONDS + ${6:-5}))
  while [ "$(look "$1" "$2" "$3" "$4")" != "$5" ]; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.02
  done
}
wait_look_change() {
  local until=$((SECONDS + ${6:-5}))
  while [ "$(look "$1" "$2" "$3" "$4")" = "$5" ]; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.02
  done
}

# The copy button, whose look the tests watch, and a spot of bare background.
COPY_BUTTON=(5175 900 1665 315)
BACKGROUND=(2600 6550)
# The address box, which shows the first path of every drop.
ADDRESS=(225 750 4740 315)
LIST=(225 1125 4740 5100)

# glide X Y: moves the pointer to (X, Y) in a few small steps, as a hand does.
# (The first motion after a drop can be lost between the drag's end and the
# window; a hand's next motion follows at once, and so does the next step.)
glide() {
  xdotool mousemove $(($1 - 6)) $(($2 - 3)) sleep 0.02 mousemove $(($1 - 3)) $(($2 - 1)) \
    sleep 0.02 mousemove "$1" "$2"
}

# Takes the copy button's rest and hover looks; they must differ.
record_button_looks() {
  glide $(at "${BACKGROUND[@]}")
  sleep 0.3
  REST_LOOK="$(look "${COPY_BUTTON[@]}")"
  glide $(centre "${COPY_BUTTON[@]}")
  wait_look_change "${COPY_BUTTON[@]}" "$REST_LOOK" || fail "the copy button shows no hover look"
  HOVER_LOOK="$(look "${COPY_BUTTON[@]}")"
  glide $(at "${BACKGROUND[@]}")
  wait_look "${COPY_BUTTON[@]}" "$REST_LOOK" || fail "the copy button keeps its hover look"
}

# The pointer over the copy button shows its hover look, and off it the rest look.
expect_hover() {
  glide $(centre "${COPY_BUTTON[@]}")
  wait_look "${COPY_BUTTON[@]}" "$HOVER_LOOK" || fail "$1: no hover look under the pointer"
  glide $(at "${BACKGROUND[@]}")
  wait_look "${COPY_BUTTON[@]}" "$REST_LOOK" || fail "$1: the hover look stays after the pointer left"
}

# Processor time of the program's threads in nanoseconds: exact from the
# scheduler's statistics of the threads alive now where the kernel keeps
# them, else from the clock ticks of /proc/PID/stat (10 ms each on most
# systems, too coarse for a short window).
cpu_ns() {
  if [ -r "/proc/$APP_PID/schedstat" ]; then
    cat /proc/"$APP_PID"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'
  else
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%d", ($14 + $15) * 1e9 / hz }' "/proc/$APP_PID/stat"
  fi
}

# idle_begin WHAT [SECONDS]: the program runs and its button still follows
# the pointer; opens a window over which the program must stay idle, closed
# by idle_end (or by the next drop just before its release, so that the drag
# toward the list falls inside the window too). The window lasts at least
# SECONDS (default one); a shorter one suits a check repeated many times,
# where work that does not stop shows in every window after it began.
idle_begin() {
  local state
  state="$(awk '{ print $3 }' "/proc/$APP_PID/stat" 2>/dev/null)"
  [ -n "$state" ] && [ "$state" != Z ] || fail "$1: the program has ended"
  IDLE_WHAT="$1"
  IDLE_LEAST="${2:-1}"
  IDLE_CPU="$(cpu_ns)"
  IDLE_START="$(date +%s%N)"
  expect_hover "$1"
}

# Ends the window that idle_begin opened once it has lasted its least length:
# the program must have used under a tenth of one core over it.
idle_end() {
  [ -n "${IDLE_WHAT:-}" ] || return 0
  sleep "$(awk -v s="$IDLE_START" -v n="$(date +%s%N)" -v least="$IDLE_LEAST" \
    'BEGIN { r = least - (n - s) / 1e9; print (r > 0 ? r : 0) }')"
  local spent=$(($(cpu_ns) - IDLE_CPU)) lasted=$(($(date +%s%N) - IDLE_START))
  [ $((spent * 10)) -lt "$lasted" ] ||
    fail "$IDLE_WHAT: busy, $((spent / 1000000)) ms of processor time in $((lasted / 1000000)) ms"
  IDLE_WHAT=""
}

# expect_alive_and_idle WHAT: idle_begin and idle_end in one.
expect_alive_and_idle() {
  idle_begin "$1"
  idle_end
}

# start_source X Y: starts the drag source with its window at (X, Y).
start_source() {
  SOURCE_LIST="$WORK/offered"
  SOURCE_LOG="$WORK/source.log"
  : >"$SOURCE_LIST"
  : >"$SOURCE_LOG"
  SX=$(($1 + 60))
  SY=$(($2 + 45))
  env -u QT_SCALE_FACTOR "$DRAG_SOURCE" "$SOURCE_LIST" "$1" "$2" >"$SOURCE_LOG" &
  SOURCE_PID=$!
  timeout 10 xdotool search --sync --onlyvisible --pid "$SOURCE_PID" >/dev/null ||
    fail "the drag source never showed"
  sleep 0.3
}

# source_says PATTERN: waits (ten seconds at most) until the drag source has
# said a line that matches PATTERN (grep -E) since the current drag began.
source_says() {
  local until=$((SECONDS + 10))
  until tail -n +"$((DRAG_FROM + 1))" "$SOURCE_LOG" | grep -qE "$1"; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.01
  done
}

# drop [--shift] PATH...: drags PATHs from the source onto the list and
# waits until the address box shows the drop. With --shift the Shift key is
# held, so that the source and the desktop ask for a move. DROP_ACTION is the
# action the source was told the drop was taken with.
drop() {
  local with_shift="" tx ty
  if [ "$1" = --shift ]; then
    with_shift=1
    shift
  fi
  printf '%s\n' "$@" >"$SOURCE_LIST"
  DRAG_FROM="$(wc -l <"$SOURCE_LOG")"
  local address
  address="$(look "${ADDRESS[@]}")"
  read -r tx ty <<<"$(centre "${LIST[@]}")"
  # A press on the source and a move beyond the drag distance start the drag;
  # the release comes once the list has said that it takes the files.
  xdotool ${with_shift:+keydown shift} mousemove "$SX" "$SY" mousedown 1 \
    mousemove $((SX - 20)) "$SY"
  source_says '^started$' || fail "no drag started from the source"
  xdotool mousemove "$tx" "$ty" sleep 0.02 mousemove $((tx + 4)) $((ty + 4))
  source_says '^offered (copy|move|link)$' ||
    fail "the list did not offer to take the drop of $1 ($# path(s))"
  idle_end
  xdotool mouseup 1 ${with_shift:+keyup shift}
  source_says '^taken ' || fail "the drag of $# path(s) never ended"
  DROP_ACTION="$(grep '^taken ' "$SOURCE_LOG" | tail -n1)"
  DROP_ACTION="${DROP_ACTION#taken }"
  wait_look_change "${ADDRESS[@]}" "$address" 10 ||
    fail "the window did not take the drop of $1 ($# path(s)): frozen?"
}

# expect_copied PATH...: the drop was taken as a copy and the originals are there.
expect_copied() {
  [ "$DROP_ACTION" = copy ] || fail "a drop was taken as '$DROP_ACTION', not as a copy"
  local path
  for path in "$@"; do
    [ -e "$path" ] || fail "$path is gone after the drop"
  done
}

# click LEFT TOP WIDTH HEIGHT: a left click in the middle of a main window control.
click() {
  glide $(centre "$@")
  sleep 0.1
  xdotool click 1
}

# Ends the program by its close picture and checks that it is gone and left
# no temporary file.
close_program() {
  glide $(at 6985 202)
  sleep 0.2
  xdotool click 1
  for _ in $(seq 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program still runs after the close picture"
  wait "$APP_PID" 2>/dev/null
  APP_PID=""
  local left
  left="$(find "$TMPDIR" -mindepth 1 | head -n 5)"
  [ -z "$left" ] || fail "temporary files left: $left"
}

# wait_window NAME: the id of the first visible window whose name holds NAME,
# once there is one.
wait_window() {
  local id
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# wait_gone ID: waits until the window is no longer shown.
wait_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.05
  done
  return 1
}

# geometry ID: GX, GY, GW, GH of the window's client area on the screen
# (xwininfo's: xdotool's place of a framed window is off by the frame).
geometry() {
  read -r GX GY GW GH <<<"$(xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')"
}
