#!/bin/sh
# Remakes the shipped maps, map lists and map credits in installation/ from the outline and
# city data packages (opt-in: the generated files are committed). Installs the pinned package
# versions of package-lock.json into node_modules/ (not committed), builds the converter and
# runs it.   Usage: tools/mapgen/regenerate.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-"$root/build-mapgen"}

(cd "$here" && npm ci --no-audit --no-fund --ignore-scripts)
cmake -S "$root" -B "$build" -DVEXA_BUILD_BENCH=OFF -DVEXA_BUILD_TESTS=OFF -DVEXA_BUILD_SDL=OFF \
  >/dev/null
cmake --build "$build" --target mapgen -j 4
"$build/bin/mapgen" "$here/node_modules" "$root/installation"
