#!/usr/bin/env bash
# logo_cpu_percent: processor time the program uses, in percent of one core,
# over ten seconds while its window sits idle with the logo playing, under Xvfb.
# Usage: bench/logo_cpu.sh BUILD_DIR (the folder holding seqrename and jllogo.gif).
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

program="$1/seqrename"
if [ ! -x "$program" ]; then
  echo "logo_cpu.sh: no program at $program" >&2
  exit 1
fi

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start_xvfb
trap 'kill "$APP_PID" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT
(cd "$1" && QT_QPA_PLATFORM=xcb exec "$program") >/dev/null 2>&1 &
APP_PID=$!
sleep 3 # let it start and settle
before=$(cpu_ticks "$APP_PID")
sleep 10
after=$(cpu_ticks "$APP_PID")
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "logo_cpu_percent: %.2f\n", 100 * t / hz / 10 }'
