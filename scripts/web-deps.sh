#!/usr/bin/env bash
# Builds the web client's libraries for WebAssembly from Debian's own source
# packages, each at the version Debian ships, static, into one prefix kept
# outside the clone:
#   ${XDG_CACHE_HOME:-~/.cache}/harlowpine/web-deps/<key>
# The key is a hash of the source versions, the emscripten version and the build
# steps of this script, so another clone reuses the prefix and it is rebuilt only
# when one of them changes. Emscripten's own ports cannot be used (Debian's
# emscripten keeps a frozen cache and they download from outside).
#
#   scripts/web-deps.sh            builds what is missing, prints the prefix last
#   scripts/web-deps.sh --prefix   prints the prefix it would use, builds nothing
#
# The header-only libraries the shared code uses (nlohmann/json, toml++, spdlog
# with fmt, CLI11, Boost) come from the host's Debian packages: the prefix links
# their include folders, never the host's whole /usr/include.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
JOBS="${HP_WEB_DEPS_JOBS:-6}"
export NODE_PATH=/usr/share/nodejs   # emcc's optimizer needs Debian's acorn
export DEBIAN_FRONTEND=noninteractive

# The build's Debian packages (emscripten itself, fonttools for the font subsets,
# dpkg-dev to unpack sources; the -dev packages only to learn their versions).
need=(emscripten binaryen python3-fonttools dpkg-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsdl2-mixer-dev libfreetype-dev libharfbuzz-dev libpng-dev zlib1g-dev nettle-dev
  nlohmann-json3-dev libtomlplusplus-dev libspdlog-dev libfmt-dev libcli11-dev libboost-dev)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-deps: installing ${missing[*]}" >&2
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >&2 || {
    $SUDO apt-get update >&2
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >&2
  }
fi

# Source package name and version of each library: the source of the -dev
# package's candidate, the version Debian ships for this release now.
source_of() {
  local cand
  cand="$(apt-cache policy "$1" | awk '/Candidate:/ {print $2}')"
  apt-cache show "$1=$cand" | awk -v v="$cand" '
    /^Source:/ { name = $2; if ($3 != "") { v = $3; gsub(/[()]/, "", v) } }
    /^Package:/ && name == "" { pkg = $2 }
    /^$/ { exit }
    END { print (name != "" ? name : pkg), v }'
}
LIBS=(zlib1g-dev libpng-dev libfreetype-dev libharfbuzz-dev libsdl2-dev libsdl2-ttf-dev
  libsdl2-image-dev libsdl2-mixer-dev nettle-dev)
declare -A SRC VER
for p in "${LIBS[@]}"; do
  read -r name ver < <(source_of "$p")
  SRC[$p]="$name"
  VER[$p]="$ver"
done

versions=""
for p in "${LIBS[@]}"; do versions+="${SRC[$p]}=${VER[$p]} "; done
for p in nlohmann-json3-dev libtomlplusplus-dev libspdlog-dev libfmt-dev libcli11-dev libboost-dev; do
  versions+="$p=$(dpkg-query -W -f='${Version}' "$p") "
done
emver="$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || emcc --version | head -1)"
# Comments do not change what is built.
steps="$(grep -v '^[[:space:]]*#' "${BASH_SOURCE[0]}")"
key="$(printf '%s\n%s\n%s\n' "$versions" "$emver" "$steps" | sha256sum | cut -c1-16)"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/harlowpine/web-deps"
P="$CACHE/$key"

if [ "${1:-}" = "--prefix" ]; then
  echo "$P"
  exit 0
fi
if [ -f "$P/.complete" ]; then
  echo "$P"
  exit 0
fi

mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
flock 9
if [ -f "$P/.complete" ]; then   # another run built it meanwhile
  echo "$P"
  exit 0
fi

start=$(date +%s)
echo "web-deps: building into $P" >&2
echo "web-deps: $versions" >&2
W="$CACHE/work-$key"
rm -rf "$W" "$P"
mkdir -p "$W/src" "$W/log" "$P/include" "$P/lib"

# apt-get source needs deb-src entries. A private sources folder holds the
# system's deb entries and deb-src entries for the same mirrors and suites; the
# system's own lists are left as they are (an update whose list held only deb-src
# lines would delete the binary package lists).
LISTS="$W/apt"
chmod 755 "$W" "$W/src"
mkdir -p "$LISTS/sources" "$LISTS/lists/partial"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  cp "$f" "$LISTS/sources/"
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$LISTS/sources/src-$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list >"$LISTS/sources/system.list" || true
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$LISTS/sources/system-src.list" || true
fi
APT_OPTS=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$LISTS/sources"
  -o "Dir::State::Lists=$LISTS/lists" -o Debug::NoLocking=1)
apt-get "${APT_OPTS[@]}" update >"$W/log/apt-update.log" 2>&1 ||
  { cat "$W/log/apt-update.log" >&2; exit 1; }
cd "$W/src"
for p in "${LIBS[@]}"; do
  apt-get "${APT_OPTS[@]}" source "${SRC[$p]}=${VER[$p]}" >>"$W/log/apt-source.log" 2>&1 ||
    { tail -20 "$W/log/apt-source.log" >&2; exit 1; }
done
# The unpacked folder of a source package: name-upstreamversion.
dir_of() {
  local up="${VER[$1]#*:}"
  up="${up%-*}"
  echo "$W/src/${SRC[$1]}-$up"
}

CM=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P"
  -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2 -G Ninja)
export EM_PKG_CONFIG_PATH="$P/lib/pkgconfig"

# Runs one library's build with its log; shows the log's end when it fails.
run() {
  local name="$1"
  shift
  echo "web-deps: $name" >&2
  local rc=0
  set +e
  (
    set -e
    "$@"
  ) >"$W/log/$name.log" 2>&1
  rc=$?
  set -e
  if [ "$rc" -ne 0 ]; then
    echo "web-deps: $name failed; the end of $W/log/$name.log:" >&2
    tail -30 "$W/log/$name.log" >&2
    return 1
  fi
}
cmake_lib() {   # folder, build folder, options...
  local src="$1" bld="$2"
  shift 2
  emcmake cmake -S "$src" -B "$bld" "${CM[@]}" "$@"
  cmake --build "$bld" -j "$JOBS"
  cmake --install "$bld"
}

build_zlib() {
  cd "$(dir_of zlib1g-dev)"
  CFLAGS=-O2 emconfigure ./configure --static --prefix="$P"
  emmake make -j "$JOBS" libz.a
  cp libz.a "$P/lib/"
  cp zlib.h zconf.h "$P/include/"
}
build_png() {
  cmake_lib "$(dir_of libpng-dev)" "$W/b-png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$P"
}
build_freetype() {
  cmake_lib "$(dir_of libfreetype-dev)" "$W/b-ft" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$P"
}
build_harfbuzz() {
  cmake_lib "$(dir_of libharfbuzz-dev)" "$W/b-hb" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_BUILD_TESTS=OFF
}
build_nettle() {
  # Only the symmetric part (no hogweed, which needs GMP), no assembly.
  cd "$(dir_of nettle-dev)"
  CFLAGS=-O2 emconfigure ./configure --prefix="$P" --libdir="$P/lib" --host=wasm32-unknown-emscripten \
    --disable-shared --enable-static --disable-assembler --disable-public-key --disable-openssl \
    --disable-documentation --disable-fat --disable-x86-aesni --disable-x86-sha-ni
  emmake make -j "$JOBS" libnettle.a
  emmake make install-headers
  cp libnettle.a "$P/lib/"
  mkdir -p "$P/lib/pkgconfig"
  cp nettle.pc "$P/lib/pkgconfig/" 2>/dev/null || true
}
build_sdl2() {
  cmake_lib "$(dir_of libsdl2-dev)" "$W/b-sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
}
SDLDEPS=(-DSDL2_DIR="$P/lib/cmake/SDL2" -DCMAKE_C_FLAGS="-O2 -I$P/include/SDL2")
build_ttf() {
  cmake_lib "$(dir_of libsdl2-ttf-dev)" "$W/b-ttf" "${SDLDEPS[@]}" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}
build_image() {
  cmake_lib "$(dir_of libsdl2-image-dev)" "$W/b-img" "${SDLDEPS[@]}" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF
}
build_mixer() {
  # The game's clips are made in memory as WAVE; no codec and no external player.
  cmake_lib "$(dir_of libsdl2-mixer-dev)" "$W/b-mix" "${SDLDEPS[@]}" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
}

# SDL2's configure alone takes about two minutes (every check runs emcc); it goes
# alongside the chain zlib -> libpng -> FreeType -> HarfBuzz and nettle.
run sdl2 build_sdl2 &
sdl_pid=$!
run nettle build_nettle &
nettle_pid=$!
run zlib build_zlib
run libpng build_png
run freetype build_freetype
run harfbuzz build_harfbuzz
wait "$sdl_pid"
wait "$nettle_pid"
run sdl2_ttf build_ttf &
ttf_pid=$!
run sdl2_image build_image &
img_pid=$!
run sdl2_mixer build_mixer
wait "$ttf_pid"
wait "$img_pid"

# The header-only libraries, by their own include folders.
for d in nlohmann toml++ spdlog fmt CLI boost; do
  ln -sfn "/usr/include/$d" "$P/include/$d"
done

echo "$versions" >"$P/VERSIONS"
touch "$P/.complete"
rm -rf "$W"
echo "web-deps: done in $(($(date +%s) - start)) s" >&2
echo "$P"
