#!/usr/bin/env bash
# Drops from another program through the desktop's drag-and-drop protocol,
# all into one running program, without a window manager: one file at a time
# with every path length from 10 to 140 characters, then 1, 3 and 300 entries
# with folders and non-ASCII names, the Shift key held so that a move is asked
# for. After each drop the program is alive and idle and its buttons still
# follow the pointer, and the originals are still there (the source deletes
# what is taken as a move). Last, the 300 entries are renamed with a base name
# typed on the keyboard, and the disk must show each one under its new name.
#   $1  path of the seqrename program
#   $2  path of the drag source
set -uo pipefail
source "$(dirname "$0")/desktop.bash"
x11_begin "$1" "$2"

start_program 1
start_source 900 100
record_button_looks

# Room for a 10-character path: an 8-character folder and a 1-character name.
SHORT="$(mktemp -d /tmp/XXX)"
MADE+=("$SHORT")
[ ${#SHORT} -eq 8 ] || fail "unexpected folder name $SHORT"
# Each name starts with another letter than the one before, so that the
# address box, which shows the start of the path, shows every drop.
LETTERS=abcdefghijklmnopqrstuvwxyz
PATTERN="pictures-of-the-lake-at-dawn-"
while [ ${#PATTERN} -lt 140 ]; do PATTERN+="$PATTERN"; done
for length in $(seq 10 140); do
  path="$SHORT/${LETTERS:$((length % 26)):1}${PATTERN:0:$((length - 10))}"
  : >"$path"
  [ ${#path} -eq "$length" ] || fail "made a path of ${#path} characters, not $length"
  drop "$path"
  expect_copied "$path"
  idle_begin "after the drop of a $length-character path" 0.3
done

# Entries with folders and non-ASCII names; each file holds its own name and
# each folder a file that does, so that the renamed entries can be told apart.
TREE="$WORK/照片 tree"
mkdir -p "$TREE/相册 甲" "$TREE/海边 2024" "$TREE/批量"
entry() { # entry PATH [dir]: makes a file (or a folder) that names itself
  if [ "${2:-}" = dir ]; then
    mkdir -p "$1" && printf '%s' "$1" >"$1/name"
  else
    printf '%s' "$1" >"$1"
  fi
}
ONE=("$TREE/海边 2024/日落 Überfahrt.jpg")
THREE=("$TREE/相册 甲" "$TREE/海边 2024/résumé ñ.txt" "$TREE/海边 2024/데이터.tar.gz")
entry "${ONE[0]}"
entry "${THREE[0]}" dir
entry "${THREE[1]}"
entry "${THREE[2]}"
MANY=()
for i in $(seq 1 300); do
  if [ $((i % 15)) -eq 0 ]; then
    MANY+=("$TREE/批量/目录 $i")
    entry "${MANY[-1]}" dir
  else
    MANY+=("$TREE/批量/文件 $i é.jpg")
    entry "${MANY[-1]}"
  fi
done
for set in ONE THREE MANY; do
  declare -n entries="$set"
  drop --shift "${entries[@]}"
  expect_copied "${entries[@]}"
  idle_begin "after the drop of ${#entries[@]} entries"
done
idle_end

# The base name typed on the keyboard; the run renames all 300 in list order.
click 5175 1350 1665 540
xdotool type --delay 30 trip
click 5100 5550 1740 690
for i in $(seq 1 300); do
  old="${MANY[$((i - 1))]}"
  number=$i
  [ $i -lt 10 ] && number="0$i"
  if [ $((i % 15)) -eq 0 ]; then
    new="$TREE/批量/trip_$number"
    for _ in $(seq 100); do [ -d "$new" ] && break; sleep 0.05; done
    [ "$(cat "$new/name" 2>/dev/null)" = "$old" ] || fail "entry $i: $new is not the folder $old"
  else
    new="$TREE/批量/trip_$number.jpg"
    for _ in $(seq 100); do [ -f "$new" ] && break; sleep 0.05; done
    [ "$(cat "$new" 2>/dev/null)" = "$old" ] || fail "entry $i: $new is not the file $old"
  fi
done
expect_alive_and_idle "after renaming 300 entries"

close_program
echo "PASS: $((131 + 3)) drops from another program, each taken as a copy; alive, idle and answering after each; 300 entries renamed"
