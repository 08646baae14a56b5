#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the game and every
# command of the README need. Idempotent: asks apt only for what is missing.
# Without apt (another distribution) it lists what to install by hand.
set -euo pipefail
PKGS=(
  # building (the presets use Ninja and link with lld; fuzz builds with clang; ccache when present)
  cmake ninja-build ccache g++ clang lld
  # the libraries
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libboost-dev libssl-dev nlohmann-json3-dev libtomlplusplus-dev
  libspdlog-dev libcli11-dev nettle-dev pkg-config libfontconfig-dev
  # the tests and the benchmarks
  libgtest-dev libbenchmark-dev
  # the fonts the game draws with: Latin, Thai, emoji in colour, symbols
  fonts-dejavu-core fonts-thai-tlwg fonts-noto-color-emoji fonts-symbola
  # style and lint: ./check runs clang-format on every source, scripts/tidy.py (python3, clang-tidy)
  clang-format clang-tidy python3
  # the desktop entry's and metainfo's validators (tested), the .deb (cpack: dpkg-shlibdeps, file)
  desktop-file-utils appstream dpkg-dev file
  # the benchmarks' windowed runs (bench/*.sh)
  xvfb xdotool libx11-dev
  # the web client's browser tests, ./play --browser's demo and bench/web.sh (headless Chromium)
  chromium chromium-driver python3-selenium python3-pil
)
if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  cat >&2 <<MSG
install-deps: no apt here. Install these by hand (Debian names; most distributions
call them alike): CMake 3.25 or newer, Ninja, lld, GCC 12 or newer (C++20), clang for
the fuzz preset, SDL2 with SDL2_ttf and SDL2_image (development files),
Boost (headers), OpenSSL, Nettle (found with pkg-config), nlohmann-json 3,
toml++ 3, spdlog, CLI11, fontconfig,
GoogleTest, Google Benchmark, the DejaVu, TLWG (Thai), Noto Color Emoji and Symbola fonts, clang-format,
clang-tidy, python3, desktop-file-utils, appstream, Xvfb and xdotool; for the web
client's tests Chromium with its WebDriver, Selenium and Pillow for python3.
The Debian package names: ${PKGS[*]}
MSG
  exit 1
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y --no-install-recommends "${missing[@]}" || {
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
}
