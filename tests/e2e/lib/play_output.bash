# Helpers for e2e scripts that check the output lines of a headless run kept in $out.
# Sourced, not run.
# shellcheck disable=SC2154  # $out is the sourcing script's

# Stops the test with a reason and the end of the output (without the scale poll's lines).
fail() {
    echo "FAIL: $1" >&2
    printf '%s\n' "$out" | grep -v -e 'continues call' -e 'getScaleLevel' -e 'Get Scale' | tail -n 60 >&2
    exit 1
}
# The output has this exact line.
expect() { grep -qxF -- "$1" <<<"$out" || fail "no line \"$1\""; }
# How many times the output has this exact line.
count() { grep -cxF -- "$1" <<<"$out" || true; }
# The tree line of the last sprite showing an image.
tree_line() { grep -F "image=$1 " <<<"$out" | tail -n 1; }
