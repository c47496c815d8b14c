#!/usr/bin/env bash
# The program under a window manager, driven with the mouse and the keyboard
# as a person would, once at scale 1 and once with QT_SCALE_FACTOR=2: files
# dropped from another program; the Me button's About window closed by its
# Exit button, then opened again and closed by its title bar's close box; a
# base name typed on the keyboard and a rename in which one entry cannot take
# its name: "Rename the rest" clicked in the problems dialog, and the message
# that lists the skipped entry closed by its OK button; the close picture ending the
# program without leaving a temporary file. After each window closes, the
# main window's buttons follow the pointer again: nothing keeps the mouse.
#   $1  path of the seqrename program
#   $2  path of the drag source
set -uo pipefail
source "$(dirname "$0")/desktop.bash"
x11_begin "$1" "$2" 1920x1200
start_wm
start_source 1700 100

ABOUT_TITLE="关于我和我的霁岚网站"
ME_BUTTON=(5100 2250 465 165)
BASE_NAME_BOX=(5175 1350 1665 540)
RENAME_BUTTON=(5100 5550 1740 690)

# open_about: clicks Me and sets ABOUT to the About window once it shows.
open_about() {
  click "${ME_BUTTON[@]}"
  ABOUT="$(wait_window "$ABOUT_TITLE")" || fail "scale $SCALE: Me opened no About window"
  geometry "$ABOUT"
}

# expect_closed ID WHAT: the window has gone and the main window answers again.
expect_closed() {
  wait_gone "$1" || fail "scale $SCALE: $2 did not close the window"
  expect_hover "scale $SCALE: after $2"
}

flows() {
  start_program "$1"
  record_button_looks

  local dir="$WORK/scale $1"
  mkdir -p "$dir"
  local name
  for name in a b c; do printf '%s' "$name" >"$dir/$name.txt"; done
  printf 'kept' >"$dir/note_02.txt" # entry 2's new name is taken: it must fail
  drop --shift "$dir/a.txt" "$dir/b.txt" "$dir/c.txt"
  expect_copied "$dir/a.txt" "$dir/b.txt" "$dir/c.txt"
  expect_alive_and_idle "scale $1: after the drop"

  # The About window's Exit button, in its own client area.
  open_about
  glide $((GX + $(px 3450) + $(px 465) / 2)) $((GY + $(px 7500) + $(px 240) / 2))
  sleep 0.2
  xdotool click 1
  expect_closed "$ABOUT" "the About window's Exit button"

  # The close box at the right end of the title bar that openbox draws above
  # the client area: its own size whatever the program's scale.
  open_about
  local right top
  read -r _ right top _ <<<"$(xprop -id "$ABOUT" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  glide $((GX + GW + right - 11)) $((GY - top / 2))
  sleep 0.2
  xdotool click 1
  expect_closed "$ABOUT" "the About window's close box"

  # The base name from the keyboard, then the rename.
  click "${BASE_NAME_BOX[@]}"
  xdotool type --delay 30 note
  click "${RENAME_BUTTON[@]}"
  # The check before the batch finds the taken name: the problems dialog
  # comes first, with "Rename the rest" left of "Cancel" in its bottom right
  # corner, and nothing is renamed until it is clicked.
  local dialog box
  dialog="$(wait_window '^seqrename$')" || fail "scale $1: no problems dialog for the taken name"
  geometry "$dialog"
  glide $((GX + GW - 160 * $1)) $((GY + GH - 23 * $1))
  sleep 0.2
  # The disk as it is at the choice: nothing renamed while the dialog waited.
  [ -e "$dir/a.txt" ] && [ ! -e "$dir/note_01.txt" ] || fail "scale $1: renamed before the choice"
  xdotool click 1
  wait_gone "$dialog" || fail "scale $1: the click missed \"Rename the rest\""
  # Then the message that lists the skipped entry.
  box="$(wait_window '^seqrename$')" || fail "scale $1: no message about the skipped entry"
  geometry "$box"
  # The OK button sits in the box's bottom right corner.
  glide $((GX + GW - 52 * $1)) $((GY + GH - 24 * $1))
  sleep 0.2
  xdotool click 1
  expect_closed "$box" "the message's OK button"
  [ "$(cat "$dir/note_01.txt" 2>/dev/null)" = a ] || fail "scale $1: a.txt was not renamed to note_01.txt"
  [ "$(cat "$dir/b.txt" 2>/dev/null)" = b ] || fail "scale $1: b.txt lost its name"
  [ "$(cat "$dir/note_02.txt")" = kept ] || fail "scale $1: note_02.txt was replaced"
  [ "$(cat "$dir/note_03.txt" 2>/dev/null)" = c ] || fail "scale $1: c.txt was not renamed to note_03.txt"
  expect_alive_and_idle "scale $1: after the rename"

  close_program
}

flows 1
flows 2
echo "PASS: About closed by Exit and by its close box, a failed rename's message closed by OK, a typed base name and the close picture, at scale 1 and 2"
