#!/usr/bin/env bash
# Builds the browser version into build/web: the site (index.html and what it loads), the
# single-file playable ad (playable.html) and the headless program for Node
# (node/archery-runner.js). The libraries come from Debian's source packages, built once for
# WebAssembly into build/web/deps (versions in build/web/deps/versions.txt); apt is pointed at
# private lists there, so no system file outside the build tree changes.
#   scripts/build-web.sh            build everything
#   ARCHERY_JOBS=2 scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs="${ARCHERY_JOBS:-$(nproc)}"
deps=$root/build/web/deps
prefix=$deps/prefix

# Debian's emscripten runs its JS optimizer with Debian's acorn; header-only libraries
# (nlohmann-json, stb, tinygltf) are taken from the native development packages; fonttools cuts the
# UI's font down to what the game's texts use.
scripts/bootstrap.sh emscripten node-acorn dpkg-dev fonttools
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

mkdir -p "$deps"
fetch_sources() {
  local apt=$deps/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  # The machine's own Debian entry, as a source entry.
  local system=/etc/apt/sources.list.d/debian.sources uris suites signed
  uris=$(awk '/^URIs:/ {print $2; exit}' "$system" 2>/dev/null || true)
  suites=$(awk '/^Suites:/ {print $2; exit}' "$system" 2>/dev/null || true)
  signed=$(awk '/^Signed-By:/ {print $2; exit}' "$system" 2>/dev/null || true)
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "${uris:-http://deb.debian.org/debian}" "${suites:-bookworm}" \
    "${signed:-/usr/share/keyrings/debian-archive-keyring.gpg}" > "$apt/web.sources"
  local options=(-o "Dir::Etc::SourceList=$apt/web.sources" -o Dir::Etc::SourceParts=/dev/null
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  [ -n "$(ls "$apt/lists" 2>/dev/null | grep -v partial)" ] || apt-get "${options[@]}" update >&2
  (cd "$deps" && apt-get "${options[@]}" source "$@" >&2)
}

# name of the unpacked source folder of a Debian source package (newest if several)
source_dir() { ls -d "$deps/$1"-[0-9]* 2>/dev/null | grep -v '\.orig' | sort -V | tail -1; }

packages=(libsdl2 libsdl2-mixer bullet imgui fmtlib)
missing=()
for package in "${packages[@]}"; do [ -n "$(source_dir "$package")" ] || missing+=("$package"); done
[ ${#missing[@]} -eq 0 ] || fetch_sources "${missing[@]}"

: > "$deps/versions.txt.new"
for package in "${packages[@]}"; do
  dir=$(source_dir "$package")
  echo "$package $(cd "$dir" && dpkg-parsechangelog -S Version)" >> "$deps/versions.txt.new"
done
for package in nlohmann-json3-dev libstb-dev libtinygltf-dev; do
  echo "$package $(dpkg-query -W -f='${Version}' "$package") (headers of the installed package)" >> "$deps/versions.txt.new"
done
mv "$deps/versions.txt.new" "$deps/versions.txt"

# build_once NAME COMMANDS...: runs the commands in a fresh folder unless NAME was built.
build_once() {
  local name=$1; shift
  [ -f "$deps/$name.built" ] && return 0
  echo "build-web: building $name for WebAssembly" >&2
  rm -rf "$deps/build-$name" && mkdir -p "$deps/build-$name"
  (cd "$deps/build-$name" && "$@")
  touch "$deps/$name.built"
}
cmake_install() {
  local dir=$1; shift
  emcmake cmake "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >/dev/null
  emmake make -j "$jobs" install >/dev/null
}

build_once sdl2 cmake_install "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
mixer_codecs=()
for codec in OPUS FLAC MOD MIDI MP3 VORBIS WAVPACK CMD SAMPLES; do mixer_codecs+=("-DSDL2MIXER_$codec=OFF"); done
build_once sdl2-mixer cmake_install "$(source_dir libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" "${mixer_codecs[@]}"
mixer_pc() {
  # SDL_mixer's CMake build installs no pkg-config file.
  printf 'prefix=%s\nName: SDL2_mixer\nDescription: SDL_mixer\nVersion: %s\nRequires: sdl2\nCflags: -I${prefix}/include/SDL2\nLibs: -L${prefix}/lib -lSDL2_mixer\n' \
    "$prefix" "$(cd "$(source_dir libsdl2-mixer)" && dpkg-parsechangelog -S Version)" > "$prefix/lib/pkgconfig/SDL2_mixer.pc"
}
build_once sdl2-mixer-pc mixer_pc
build_once bullet cmake_install "$(source_dir bullet)" -DBUILD_SHARED_LIBS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON
# fmt reports a bad format by throwing, which the game's code catches: with WebAssembly's
# exceptions, as the game is built.
build_once fmt-wasm-exceptions cmake_install "$(source_dir fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF \
  -DCMAKE_CXX_FLAGS=-fwasm-exceptions
build_imgui() {
  local dir; dir=$(source_dir imgui)
  local sources=("$dir"/imgui.cpp "$dir"/imgui_draw.cpp "$dir"/imgui_tables.cpp "$dir"/imgui_widgets.cpp
                 "$dir"/misc/cpp/imgui_stdlib.cpp)
  for source in "${sources[@]}"; do em++ -O2 -I"$dir" -c "$source" -o "$(basename "$source" .cpp).o"; done
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/imgui"
  emar rcs "$prefix/lib/libimgui.a" ./*.o
  cp "$dir"/imgui.h "$dir"/imconfig.h "$dir"/imgui_internal.h "$dir"/imstb_*.h "$dir"/misc/cpp/imgui_stdlib.h \
    "$prefix/include/imgui/"
  printf 'prefix=%s\nName: imgui\nDescription: Dear ImGui\nVersion: %s\nCflags: -I${prefix}/include/imgui\nLibs: -L${prefix}/lib -limgui\n' \
    "$prefix" "$(cd "$dir" && dpkg-parsechangelog -S Version)" > "$prefix/lib/pkgconfig/imgui.pc"
}
build_once imgui build_imgui
headers() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/include/stb "$prefix/include/"
  cp /usr/include/tiny_gltf.h "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}
build_once headers headers

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
