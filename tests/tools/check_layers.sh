#!/usr/bin/env bash
# scripts/check-layers on small trees of its own: a tree whose includes run down the layers passes,
# and each way of running back fails it with a line that names the file.
# Usage: check_layers.sh CHECK_LAYERS
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree of FILE=INCLUDE... pairs: each file holds the given include lines.
make_tree() {
    local tree=$1
    shift
    rm -rf "$tree"
    for entry in "$@"; do
        local file=${entry%%=*} includes=${entry#*=}
        mkdir -p "$tree/$(dirname "$file")"
        : >"$tree/$file"
        local include
        for include in $includes; do
            echo "#include $include" >>"$tree/$file"
        done
    done
}

# The clean tree every case starts from: each layer includes the ones below it, and an engine
# header that names SDL is included by the engine's own sources only.
clean=(
    'engine/scene/node.h=<string>'
    'engine/render/sdl_part.h=<SDL.h>'
    'engine/render/renderer.cpp="engine/render/sdl_part.h" "engine/scene/node.h"'
    'bridge/host.h="engine/scene/node.h"'
    'shell/scene_links.h="bridge/host.h"'
    'menus/map.cpp="shell/scene_links.h" "menus/map.h"'
    'menus/map.h='
    'stages/stage.cpp="menus/map.h" "shell/scene_links.h"'
    'game/scenes.cpp="stages/stage.h" "menus/map.h"'
    'app/main.cpp="game/game.h" <SDL.h>'
    'tests/node_test.cpp="engine/scene/node.h"'
)

# name | extra files (added to the clean tree) | expected status | words the failure names
cases=(
    'the clean tree|-|0|'
    'the engine includes the shell|engine/scene/node.cpp="shell/scene_links.h"|1|engine/scene/node.cpp'
    'the bridge includes the shell|bridge/host.cpp="shell/scene_links.h"|1|bridge/host.cpp'
    'a menu includes a stage|menus/map2.cpp="stages/stage.h"|1|menus/map2.cpp'
    'a stage includes the game|stages/stage2.cpp="game/scenes.h"|1|stages/stage2.cpp'
    'the game includes the app|game/game.cpp="app/options.h"|1|game/game.cpp'
    'the game includes an engine header that names SDL|game/draw.cpp="engine/render/sdl_part.h"|1|engine/render/sdl_part.h'
    'a test includes a header that includes one naming SDL|engine/scene/api.h="engine/render/sdl_part.h" tests/api_test.cpp="engine/scene/api.h"|1|engine/scene/api.h'
)

for case in "${cases[@]}"; do
    IFS='|' read -r name extra want words <<<"$case"
    files=("${clean[@]}")
    if [[ $extra != - ]]; then
        # Extra files are separated by spaces before a folder name (includes hold no spaces).
        while read -r file; do files+=("$file"); done < <(sed -E 's/ ([a-z]+\/[^=]*=)/\n\1/g' <<<"$extra")
    fi
    make_tree "$work/tree" "${files[@]}"
    got=0
    "$check" "$work/tree" >"$work/out" 2>&1 || got=$?
    if [[ $got != "$want" ]]; then
        echo "FAIL: $name: status $got, expected $want"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    elif [[ -n $words ]] && ! grep -qF "$words" "$work/out"; then
        echo "FAIL: $name: the output does not name $words"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done

if ((failures)); then
    echo "$failures of ${#cases[@]} cases failed"
    exit 1
fi
echo "all ${#cases[@]} cases passed"
