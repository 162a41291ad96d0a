#!/usr/bin/env bash
# Builds the game and opens it in a window, from the boot splash.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 4)" --target marrowdeep
exec ./build/marrowdeep "$@"
