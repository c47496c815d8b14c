#!/usr/bin/env bash
# logo_cpu_percent: processor time the program uses, in percent of one core,
# over ten seconds while its window sits idle with the logo playing, under Xvfb.
# Usage: bench/logo_cpu.sh BUILD_DIR (the folder holding seqrename and jllogo.gif).
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

dir="$(cd "$1" && pwd)"
program="$dir/seqrename"
if [ ! -x "$program" ]; then
  echo "logo_cpu.sh: no program at $program" >&2
  exit 1
fi

# Processor time of all threads of a process, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }

start_xvfb
trap 'kill "$APP_PID" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT
(cd "$dir" && QT_QPA_PLATFORM=xcb exec "$program") >/dev/null 2>&1 &
APP_PID=$!
sleep 3 # let it start and settle
if ! kill -0 "$APP_PID" 2>/dev/null; then
  echo "logo_cpu.sh: $program ended at start" >&2
  exit 1
fi
before=$(cpu_ns "$APP_PID")
sleep 10
after=$(cpu_ns "$APP_PID")
awk -v ns="$((after - before))" 'BEGIN { printf "logo_cpu_percent: %.3f\n", 100 * ns / 1e10 }'
