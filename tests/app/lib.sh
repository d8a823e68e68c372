# Shared by the command-line test scripts: `check NAME COMMAND...` runs a condition and
# records its outcome; `finish` prints the tally and exits non-zero when any failed.
fails=0
check() {
    local name="$1"; shift
    if "$@"; then echo "ok   - $name"; else echo "FAIL - $name"; fails=$((fails + 1)); fi
}
finish() {
    echo "checks failing: $fails"
    exit $((fails > 0))
}
