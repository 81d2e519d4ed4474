# play_to_stage_1 PROGRAM DATA_DIR: plays PROGRAM headless from the main screen through the map to
# stage 1 and fails (with the caller's `fail`) unless those three scenes came in that order. The
# run's output is left in $out for further checks.
play_to_stage_1() {
    out=$("$1" --script - --data-dir "$2" <<'SCRIPT'
wait 0.5
tap 695 225
wait 1.5
tap 495 400
wait 1.5
SCRIPT
    )
    local scenes
    scenes=$(grep '^scene ' <<<"$out" | tr '\n' ' ')
    [[ $scenes == "scene MainScreen scene LevelScreen scene Shopping_masala " ]] || fail "scenes were: $scenes"
}
