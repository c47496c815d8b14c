#!/usr/bin/env bash
# Startup time and idle memory of the program against a bare Qt program that
# shows one empty window of the same size, both under Xvfb in the same run.
#   bench/startup.sh BUILD_DIR   a Release build holding seqrename and bench/barewindow
# seqrename is the command a user starts: it hands over to seqrename-window
# (same process), so the time includes that hand-over.
# Both programs carry the first-frame probe (desktop/FirstFrameProbe.h); the
# time is from just before the launch to the first frame on the screen. The
# runs alternate between the two, after one unmeasured warm-up run of each,
# and the medians are compared. Memory is VmRSS after a few idle seconds.
# Prints: startup_ms_seqrename, startup_ms_bare, startup_ratio,
#         idle_rss_kb_seqrename, idle_rss_kb_bare, idle_rss_ratio.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

BUILD="$(cd "${1:?usage: startup.sh BUILD_DIR}" && pwd)"
PROGRAM="$BUILD/seqrename"
BARE="$BUILD/bench/barewindow"
RUNS="${SEQ_STARTUP_RUNS:-21}"
IDLE_SECONDS=2
for exe in "$PROGRAM" "$BARE"; do
  [ -x "$exe" ] || { echo "startup.sh: $exe is missing; build the Release tree first" >&2; exit 1; }
done

WORK="$(mktemp -d)"
APP_PID=""
XVFB_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb
export QT_QPA_PLATFORM=xcb

# run_once EXE: starts EXE, waits for its first frame, lets it idle, ends it,
# and prints "<first frame ms> <idle VmRSS kB>".
run_once() {
  local exe="$1" out="$WORK/out" ms="" rss
  : >"$out"
  SEQ_FIRST_FRAME_PROBE="${EPOCHREALTIME/./}" "$exe" >"$out" 2>/dev/null &
  APP_PID=$!
  for _ in $(seq 400); do
    ms="$(sed -n 's/^first_frame_ms: //p' "$out")"
    [ -n "$ms" ] && break
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$ms" ]; then
    echo "startup.sh: $(basename "$exe") showed no first frame (is FirstFrameProbe installed?)" >&2
    return 1
  fi
  sleep "$IDLE_SECONDS"
  rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status")"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  echo "$ms $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'; }

run_once "$PROGRAM" >/dev/null
run_once "$BARE" >/dev/null
: >"$WORK/program"
: >"$WORK/bare"
for _ in $(seq "$RUNS"); do
  run_once "$PROGRAM" >>"$WORK/program"
  run_once "$BARE" >>"$WORK/bare"
done

ms_program="$(cut -d' ' -f1 "$WORK/program" | median)"
ms_bare="$(cut -d' ' -f1 "$WORK/bare" | median)"
rss_program="$(cut -d' ' -f2 "$WORK/program" | median)"
rss_bare="$(cut -d' ' -f2 "$WORK/bare" | median)"
echo "startup_ms_seqrename: $ms_program"
echo "startup_ms_bare: $ms_bare"
echo "startup_ratio: $(ratio "$ms_program" "$ms_bare")"
echo "idle_rss_kb_seqrename: $rss_program"
echo "idle_rss_kb_bare: $rss_bare"
echo "idle_rss_ratio: $(ratio "$rss_program" "$rss_bare")"
