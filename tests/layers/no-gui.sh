#!/usr/bin/env bash
# no-gui.sh PROGRAM...
# Fails when any PROGRAM loads Qt Gui or Qt Widgets, as ldd resolves the
# libraries it loads (those of its libraries too). Each must load Qt Core, so
# that a list ldd could not read never passes.
set -u
status=0
for program in "$@"; do
  name="$(basename "$program")"
  if ! libraries="$(ldd "$program")"; then
    echo "$name: ldd could not read it"
    status=1
  elif ! grep -q 'libQt6Core\.so' <<<"$libraries"; then
    echo "$name: ldd lists no Qt Core; is this the program?"
    status=1
  elif gui="$(grep -E 'libQt6(Gui|Widgets)\.so' <<<"$libraries")"; then
    echo "$name loads a GUI library:"
    echo "$gui"
    status=1
  else
    echo "$name: Qt Core, no Qt Gui or Widgets"
  fi
done
exit "$status"
