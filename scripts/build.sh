#!/usr/bin/env bash
# Configures and builds into build/. ZV_WERROR=ON|OFF sets whether warnings are errors; without
# it an existing build keeps its setting (a new one starts with OFF), so the test, demo and CI
# commands share one build instead of reconfiguring it and compiling everything again.
# Screenshot programs and benchmarks are built only when asked:
#   cmake -S . -B build -DZV_BUILD_SHOTS=ON -DZV_BUILD_BENCH=ON
set -euo pipefail
cd "$(dirname "$0")/.."
args=(-S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ -n "${ZV_WERROR:-}" ]; then args+=(-DZV_WERROR="$ZV_WERROR"); fi
cmake "${args[@]}" >/dev/null
cmake --build build -j"$(nproc)"
