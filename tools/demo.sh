#!/usr/bin/env bash
# Builds the suite and starts BORVENTA in the demo working directory ./demo,
# which it prepares the first time with the sample archive of invented
# members. An existing demo keeps its files: nothing is overwritten.
#   tools/demo.sh            (builds into build/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SORVENTI_BUILD_DIR:-$root/build}
demo=$root/demo

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 4)"

mkdir -p "$demo"
# The archive files the programs keep in the working directory; the other
# tables are read from the installation's data directory.
shopt -s nullglob
for f in "$root"/data/*.naz "$root"/data/*.lav; do
  target=$demo/$(basename "$f")
  if [[ ! -e $target ]]; then
    cp "$f" "$target"
  fi
done
shopt -u nullglob

if [[ ! -x $build/bin/borventa ]]; then
  echo "The demo directory $demo is ready, but borventa is not built yet."
  exit 0
fi
cd "$demo"
exec "$build/bin/borventa"
