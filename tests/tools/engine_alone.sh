#!/usr/bin/env bash
# The engine is a library for any game: a copy of the tree with no game in it (only engine/, its
# tests and the build's shared cmake/ files) configures, builds and passes the engine's tests, and
# the check that the engine names nothing of the game passes on it and fails once a game's name
# is written into it.
# Usage: engine_alone.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/src/tests"
cp -r "$source_dir/engine" "$source_dir/cmake" "$work/src/"
cp -r "$source_dir/tests/engine" "$work/src/tests/"
for folder in shell bridge menus stages game app; do
    [[ ! -e $work/src/$folder ]] || { echo "engine_alone: $folder was copied" >&2; exit 1; }
done

cmake -S "$work/src/engine" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIZZA_WERROR=ON \
    >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j "${ENGINE_ALONE_JOBS:-4}" >"$work/build.log" || { tail -40 "$work/build.log"; exit 1; }
(cd "$work/build" && ctest -j "${ENGINE_ALONE_JOBS:-4}" --output-on-failure >"$work/test.log") ||
    { tail -40 "$work/test.log"; exit 1; }
tail -3 "$work/test.log"

check="$source_dir/scripts/check-engine-names"
"$check" "$work/src/engine"
for name in Shopping_masala getScaleLevel Main_screen_bg.jpg 'Pizza Kitchen'; do
    cp "$work/src/engine/base/log.h" "$work/log.h"
    echo "// $name" >>"$work/src/engine/base/log.h"
    if "$check" "$work/src/engine" >/dev/null 2>&1; then
        echo "engine_alone: check-engine-names missed '$name'" >&2
        exit 1
    fi
    cp "$work/log.h" "$work/src/engine/base/log.h"
done
echo "engine_alone: the engine builds and passes its tests alone, and names no game"
