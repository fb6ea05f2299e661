#!/usr/bin/env bash
# Builds the suite and starts BORVENTA in the demo working directory ./demo,
# which it prepares the first time with the sample archive of invented
# members. An existing demo keeps its files: nothing is overwritten.
#   tools/demo.sh                            (builds into build-demo/)
#   SORVENTI_BUILD_DIR=DIR tools/demo.sh     (uses another build)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SORVENTI_BUILD_DIR:-$root/build-demo}
demo=$root/demo

# A build of the programs alone: no test libraries needed, and nothing to
# wait for but the programs, their tables and the tables' generators. The
# whole build is one parallel call, so no program waits for another's turn.
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 4)"

mkdir -p "$demo"
# The archive files the programs keep in the working directory, the .db
# sources of the archive program's refresh and orders among them: the
# programs read the archive only from the working directory, so the sample
# archive reaches the demo only here. The other tables are read from the
# build's data directory.
shopt -s nullglob
for f in "$root"/data/*.naz "$root"/data/*.lav "$root"/data/*.db; do
  target=$demo/$(basename "$f")
  if [[ ! -e $target ]]; then
    cp "$f" "$target"
  fi
done
shopt -u nullglob

cd "$demo"
exec "$build/bin/borventa"
