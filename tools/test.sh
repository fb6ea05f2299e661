#!/usr/bin/env bash
# Builds the whole suite with warnings as errors and runs every test, the
# end-to-end runs in tmux included.
#   tools/test.sh [BUILD_DIR]          (default: build)
#   SORVENTI_SANITIZE=1 tools/test.sh  (AddressSanitizer + UBSan build)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
jobs=$(nproc 2>/dev/null || echo 4)

sanitize=OFF
if [[ ${SORVENTI_SANITIZE:-0} == 1 ]]; then
  sanitize=ON
fi

cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=Release \
  -DSORVENTI_WERROR=ON \
  -DSORVENTI_SANITIZE="$sanitize"
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs"
