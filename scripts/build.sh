#!/usr/bin/env bash
# Configures and builds into build/. ZV_WERROR=ON turns warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_WERROR="${ZV_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
