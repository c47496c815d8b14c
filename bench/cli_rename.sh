#!/usr/bin/env bash
# 10,000 files renamed by the command line against Debian's Perl rename
# (file-rename, package rename) and mmv (package mmv), in the same run.
#   bench/cli_rename.sh BUILD_DIR   a Release build holding seqrename
# Before every run the folder is recreated with the same empty files
# f00001.dat ... f10000.dat; each tool then renames all of them:
#   seqrename    --base photo -0 -                         -> photo_01.dat ... photo_10000.dat
#   file-rename  -0 's/^f0*(\d+)/sprintf("photo_%02d",$1)/e' -> the same names
#   mmv          'f*.dat' 'photo_#1.dat'                   -> photo_00001.dat ...
# seqrename and file-rename read the names f00001.dat ... in list order from
# standard input, NUL-separated (as from find -print0), from a file written
# before the timing.
# seqrename runs with its whole safety on: preflight, the journal flushed to
# disk, no-replace renames, the undo record. The runs alternate between the
# tools (the order rotates every round); the medians are compared.
# Prints: cli_rename_ms, mmv_rename_ms, perl_rename_ms, cli_vs_mmv_ratio,
#         cli_vs_perl_rename_ratio.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

BUILD="$(cd "${1:?usage: cli_rename.sh BUILD_DIR}" && pwd)"
PROGRAM="$BUILD/seqrename"
COUNT="${SEQ_CLI_BENCH_FILES:-10000}"
ROUNDS="${SEQ_CLI_BENCH_ROUNDS:-7}"
[ -x "$PROGRAM" ] || { echo "cli_rename.sh: $PROGRAM is missing; build the Release tree first" >&2; exit 1; }
install_packages rename mmv >&2

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The journal and the undo record go to a folder of the benchmark's own.
export XDG_STATE_HOME="$WORK/state"
FILES="$WORK/files"

# The names in list order. seqrename and file-rename read them from this file
# on standard input rather than as 10,000 arguments: the shell would spend some
# 15 ms building such a command line, its own work, not the tool's; nor is
# the shell's globbing timed. mmv matches its pattern itself, which is part of
# its work.
mapfile -t NAMES < <(seq -f 'f%05g.dat' 1 "$COUNT")
LIST="$WORK/names"
printf '%s\0' "${NAMES[@]}" >"$LIST"

make_files() {
  rm -rf "$FILES"
  mkdir "$FILES"
  (cd "$FILES" && xargs -0 touch <"$LIST")
}

# run_tool NAME: renames every file of $FILES with NAME; prints microseconds.
run_tool() {
  local start end
  cd "$FILES"
  start=${EPOCHREALTIME/./}
  case "$1" in
  cli) "$PROGRAM" --base photo -0 - <"$LIST" >/dev/null ;;
  perl) file-rename -0 's/^f0*(\d+)/sprintf("photo_%02d",$1)/e' <"$LIST" ;;
  mmv) mmv 'f*.dat' 'photo_#1.dat' ;;
  esac
  end=${EPOCHREALTIME/./}
  cd "$WORK"
  local renamed
  renamed=$(find "$FILES" -maxdepth 1 -name 'photo_*.dat' | wc -l)
  if [ "$renamed" -ne "$COUNT" ]; then
    echo "cli_rename.sh: $1 renamed $renamed of $COUNT files" >&2
    exit 1
  fi
  echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times=([cli]="" [perl]="" [mmv]="")
tools=(cli mmv perl)
for round in $(seq 0 "$ROUNDS"); do
  for k in 0 1 2; do
    tool=${tools[$(((round + k) % 3))]}
    make_files
    t=$(run_tool "$tool")
    # Round 0 warms the caches and the programs up; it is not counted.
    [ "$round" -gt 0 ] && times[$tool]+="$t"$'\n'
  done
done

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
cli=$(printf '%s' "${times[cli]}" | median)
perl=$(printf '%s' "${times[perl]}" | median)
mmv=$(printf '%s' "${times[mmv]}" | median)
echo "cli_rename_ms: $(ms "$cli")"
echo "mmv_rename_ms: $(ms "$mmv")"
echo "perl_rename_ms: $(ms "$perl")"
echo "cli_vs_mmv_ratio: $(awk -v a="$cli" -v b="$mmv" 'BEGIN { printf "%.3f", a / b }')"
echo "cli_vs_perl_rename_ratio: $(awk -v a="$cli" -v b="$perl" 'BEGIN { printf "%.3f", a / b }')"
