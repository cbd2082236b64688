# Shared set-up of scripts/run and scripts/test (sourced, not run): installs what is
# missing on Debian and npm's packages, then configures and builds (the build makes the
# splash page with Vite and embeds it).
#   ORDANO_SETUP_KIND=run|test  what the caller needs (test adds the test tools)
#   ORDANO_BUILD_DIR            build folder (default: build)
set -euo pipefail

ORDANO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORDANO_BUILD_DIR=${ORDANO_BUILD_DIR:-$ORDANO_ROOT/build}
kind=${ORDANO_SETUP_KIND:-run}

run_packages=(build-essential cmake ninja-build pkg-config libgtk-4-dev libwebkitgtk-6.0-dev
  nlohmann-json3-dev libsimdjson-dev libbrotli-dev libicu-dev dbus dbus-user-session desktop-file-utils)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
  x11-utils librsvg2-bin clang clang-tidy clang-format)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
  local wanted=("${run_packages[@]}") missing=()
  [ "$kind" = test ] && wanted+=("${test_packages[@]}")
  command -v node >/dev/null 2>&1 || wanted+=(nodejs npm)
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}" >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
  fi
}

install_node_modules() {
  cd "$ORDANO_ROOT"
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    echo "setup: npm ci" >&2
    npm ci --no-audit --no-fund >&2
  fi
}

configure_and_build() {
  local werror=OFF tests=OFF
  [ "${CI:-}" = true ] && werror=ON
  [ "$kind" = test ] && tests=ON
  cmake -S "$ORDANO_ROOT" -B "$ORDANO_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORDANO_WERROR=$werror -DORDANO_BUILD_TESTS=$tests -DORDANO_BUILD_BENCH=$tests \
    -DORDANO_BUILD_FUZZ_REPLAY=$tests >&2
  cmake --build "$ORDANO_BUILD_DIR" >&2
}

install_missing_packages
install_node_modules
configure_and_build
