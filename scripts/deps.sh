#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with.
# Only what is missing is installed; sudo is used when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang
  mold lld  # linkers, the first that works is used (cmake/Toolchain.cmake)
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libgl-dev libegl-dev libgl1-mesa-dri
  libopenal-dev libalut-dev
  libavformat-dev libavcodec-dev libswresample-dev libswscale-dev libavutil-dev  # libavcodec brings libvpx (VP8)
  libjpeg62-turbo-dev
  libfreetype-dev fonts-dejavu-core  # the data kit rasterises the interface fonts
  xvfb xdotool  # the whole-program test of a window manager's close
  chromium  # the exported web album is checked in a headless browser
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
