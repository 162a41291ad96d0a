#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (only those missing).
set -euo pipefail
pkgs=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
      libx11-dev libpugixml-dev libbox2d-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
      clang libclang-rt-dev  # clang and its libFuzzer and sanitizer runtimes, for tests/fuzz/run.sh
      xvfb xauth xdotool)  # an X server without a screen, and a player's keys and clicks on it:
                           # the sanitizer run and the full-screen test open a real X11 window
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
