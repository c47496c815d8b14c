# Shared by scripts/run, scripts/test and scripts/bench. Source it, do not run it.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Every Debian package the build, the tests and the benchmarks need.
PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev libgl-dev libgif-dev libfontconfig-dev libgtest-dev libgmock-dev
  libexiv2-dev qt6-image-formats-plugins
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  xvfb xauth xdotool x11-utils imagemagick fonts-wqy-microhei openbox
  dpkg-dev desktop-file-utils appstream
  bindfs fuse3
)

# Installs what is missing; does nothing when every package is present.
install_packages() {
  local missing=() extra=("$@") p
  for p in "${PACKAGES[@]}" "${extra[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # Several builds may install at once; wait for the package lock rather than fail.
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [cmake args...]
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# start_xvfb [WIDTHxHEIGHT]: starts Xvfb (default 1280x800) on a free display
# and exports DISPLAY; XVFB_PID holds its pid. The server picks the display
# itself and tells it once it takes connections, so that tests running side
# by side never share one.
start_xvfb() {
  local size="${1:-1280x800}" out n=""
  out="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$out" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    n="$(tr -d '[:space:]' <"$out")"
    [ -n "$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$out"
  if [ -z "$n" ]; then
    echo "could not start Xvfb" >&2
    return 1
  fi
  export DISPLAY=":${n}"
}
