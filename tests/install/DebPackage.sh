#!/usr/bin/env bash
# Builds the Debian package from a Release build of the program alone, checks
# its file list and declared dependencies, installs it with apt, starts the
# installed program headless, and purges it again, leaving nothing behind.
# Installing needs root (CI runs the tests as root); otherwise it skips.
#   $1  source folder   $2  build folder for the package   $3  the desktop id
set -uo pipefail
SRC="$1"
BUILD="$2"
APP_ID="$3"

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in apt-get dpkg-deb dpkg-shlibdeps cpack flock; do
  command -v "$tool" >/dev/null || skip "$tool missing"
done

# One run at a time on this machine: two would install and purge under each other.
exec 9>/var/lock/seqrename-package-test.lock
flock 9
if dpkg-query -W -f='${Status}' seqrename 2>/dev/null | grep -q 'ok installed'; then
  skip "a seqrename package is installed on this machine already; leaving it alone"
fi

WORK="$(mktemp -d)"
APP_PID=""
INSTALLED=0
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  # Whatever failed, the package does not stay on the machine.
  if [ "$INSTALLED" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq seqrename \
      >/dev/null 2>&1
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

echo "building the package in $BUILD"
cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DSEQ_TESTS=OFF -DSEQ_BENCH=OFF \
  -DSEQ_APP_ID="$APP_ID" >/dev/null || fail "configure"
cmake --build "$BUILD" -j 2 >"$WORK/build.log" 2>&1 || { tail -20 "$WORK/build.log"; fail "build"; }
rm -f "$BUILD"/seqrename_*.deb
(cd "$BUILD" && cpack -G DEB >"$WORK/cpack.log" 2>&1) || { tail -20 "$WORK/cpack.log"; fail "cpack"; }
DEB="$(ls "$BUILD"/seqrename_*.deb 2>/dev/null | head -n1)"
[ -f "$DEB" ] || fail "no package made"

# The files, in the usual places.
dpkg-deb --contents "$DEB" | awk '{print $6, $7, $8}' | sed 's/ *$//' >"$WORK/contents"
expected=(
  "./usr/bin/seqrename -> ../lib/seqrename/seqrename"
  "./usr/lib/seqrename/seqrename"
  "./usr/lib/seqrename/seqrename-window"
  "./usr/lib/seqrename/jllogo.gif"
  "./usr/share/applications/$APP_ID.desktop"
  "./usr/share/metainfo/$APP_ID.metainfo.xml"
)
for side in 16 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${side}x${side}/apps/$APP_ID.png")
done
for entry in "${expected[@]}"; do
  grep -qxF "$entry" "$WORK/contents" || { cat "$WORK/contents"; fail "package lacks $entry"; }
done

# The dependencies: the libraries the program links.
[ "$(dpkg-deb --field "$DEB" Package)" = seqrename ] || fail "package name"
[ "$(dpkg-deb --field "$DEB" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
DEPENDS="$(dpkg-deb --field "$DEB" Depends)"
echo "Depends: $DEPENDS"
DEPENDED="$(sed 's/, */\n/g' <<<"$DEPENDS" | awk '{print $1}')"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libgif7; do
  grep -qxF "$lib" <<<"$DEPENDED" || fail "Depends lacks $lib"
done

# The desktop entry and the metainfo as desktops and software centres read them.
dpkg-deb -x "$DEB" "$WORK/root"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$WORK/root/usr/share/applications/$APP_ID.desktop" ||
    fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$WORK/root/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "metainfo"
fi

echo "installing $DEB"
INSTALLED=1
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$DEB" \
  >"$WORK/apt.log" 2>&1 || { tail -20 "$WORK/apt.log"; fail "apt install"; }
dpkg-query -W -f='${Status}' seqrename | grep -q 'ok installed' || fail "not installed"
PROGRAM_DIR="$(dirname "$(readlink -f /usr/bin/seqrename)")"
[ -x "$PROGRAM_DIR/seqrename-window" ] || fail "no window program beside the installed command"
[ -f "$PROGRAM_DIR/jllogo.gif" ] || fail "no logo beside the installed window program"

# The command line runs on Qt Core alone: the GUI libraries are the window
# program's only.
seqrename --version | grep -q '^seqrename ' || fail "seqrename --version"
if readelf -d "$PROGRAM_DIR/seqrename" | grep -q 'NEEDED.*libQt6\(Gui\|Widgets\)'; then
  fail "the command line links the GUI libraries"
fi

# The installed program paints its window's first frame (its first-frame
# probe says so on standard output) and is running after it, until it is ended.
mkdir -p "$WORK/home" "$WORK/runtime"
chmod 700 "$WORK/runtime"
HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=offscreen SEQ_FIRST_FRAME_PROBE=1 \
  seqrename >"$WORK/run.log" 2>&1 &
APP_PID=$!
for _ in $(seq 300); do
  grep -q '^first_frame_ms: ' "$WORK/run.log" && break
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
grep -q '^first_frame_ms: ' "$WORK/run.log" || { cat "$WORK/run.log"; fail "the installed program showed no window"; }
kill -0 "$APP_PID" 2>/dev/null || { cat "$WORK/run.log"; fail "the installed program ended after its first frame"; }
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""

echo "purging"
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq seqrename \
  >"$WORK/apt.log" 2>&1 || { tail -20 "$WORK/apt.log"; fail "apt purge"; }
INSTALLED=0
if dpkg-query -W -f='${Status}' seqrename 2>/dev/null | grep -q 'ok installed'; then
  fail "still known to dpkg after the purge"
fi
for entry in "${expected[@]}"; do
  path="${entry#.}"
  path="${path%% -> *}"
  [ -e "$path" ] || [ -L "$path" ] && fail "$path left behind"
done
[ -e /usr/lib/seqrename ] && fail "/usr/lib/seqrename left behind"
echo "PASS: built, checked, installed, started and purged $(basename "$DEB")"
