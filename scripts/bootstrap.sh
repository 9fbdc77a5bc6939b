#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing; packages named
# as arguments are installed as well (scripts/build-web.sh adds the browser's).
set -euo pipefail

packages=(cmake g++ make pkg-config nlohmann-json3-dev libfmt-dev libstb-dev
          libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev
          libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0)
# Sound plays through SDL_mixer (engine/audio/backends).
packages+=(libsdl2-mixer-dev)
# The UI draws its texts in DejaVu Sans (engine/ui/Font.h names the file).
packages+=(fonts-dejavu-core)
# scripts/run-game.sh asks the X display whether it answers with xdpyinfo.
packages+=(x11-utils)
# The log console and the statistics overlay are drawn with Dear ImGui.
packages+=(libimgui-dev)
# Models are glTF files read with tinygltf (engine/content/backends).
packages+=(libtinygltf-dev)
# The model test runs the glTF validator in Node (tests/models); Node may come from elsewhere than Debian.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
# scripts/check-format.sh checks the sources against .clang-format.
packages+=(clang-format)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt_get=(sudo apt-get)
else
  echo "bootstrap: these packages are missing and this user cannot install them: ${missing[*]}" >&2
  echo "bootstrap: run as root: apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"; then
  "${apt_get[@]}" update
  "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
fi
