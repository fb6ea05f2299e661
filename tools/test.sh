#!/usr/bin/env bash
# Checks the sources' format, builds the whole suite with warnings as errors
# and runs every test, the end-to-end runs in tmux included.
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

# The sources follow the project's .clang-format: a file that differs from
# it fails the run before anything is built.
if ! command -v clang-format >/dev/null 2>&1; then
  echo "tools/test.sh: clang-format is needed to check the sources' format" >&2
  exit 1
fi
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  sources=$(git -C "$root" ls-files '*.cc' '*.h')
else
  sources=$(cd "$root" && find . \( -name 'build*' -o -name demo -o -name .git \) \
    -prune -o \( -name '*.cc' -o -name '*.h' \) -print)
fi
if ! (cd "$root" && clang-format --dry-run --Werror $sources); then
  echo "tools/test.sh: the files above differ from .clang-format" \
    "(clang-format -i FILE formats one)" >&2
  exit 1
fi

cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=Release \
  -DSORVENTI_WERROR=ON \
  -DSORVENTI_SANITIZE="$sanitize"
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs"
