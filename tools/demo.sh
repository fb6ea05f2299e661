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
# Only the programs and their tables: the demo does not wait for the tests.
available=$(cmake --build "$build" --target help 2>/dev/null || true)
targets=(shipped_data)
for program in borventa calmiret grisalve pelvitra murental fendolis dudozodi; do
  if grep -qE "(^|[ .])${program}(:|$)" <<<"$available"; then
    targets+=("$program")
  fi
done
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 4)" --target "${targets[@]}"

mkdir -p "$demo"
# The archive files the programs keep in the working directory, the .db
# sources of the archive program's refresh and orders among them: the
# programs read the archive only from the working directory, so the sample
# archive reaches the demo only here. The other tables are read from the
# installation's data directory.
shopt -s nullglob
for f in "$root"/data/*.naz "$root"/data/*.lav "$root"/data/*.db; do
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
