#!/usr/bin/env bash
# duvarin-admin init / info from the outside: paths printed, reruns harmless, bad files
# refused with one sentence and a non-zero exit.
set -u
ADMIN_SRC="$1"
WORK="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
fails=0
check() {  # name, condition...
    local name="$1"; shift
    if "$@"; then echo "ok   - $name"; else echo "FAIL - $name"; fails=$((fails + 1)); fi
}

# The program's own folder is the data directory when it is writable.
mkdir -p "$WORK/bin" "$WORK/home"
cp "$ADMIN_SRC" "$WORK/bin/duvarin-admin"
ADMIN="$WORK/bin/duvarin-admin"
export HOME="$WORK/home"
unset INITIAL_ADMIN_PASSWORD DUVARIN_DEMO

out="$(DUVARIN_DB= "$ADMIN" init)"; rc=$?
check "init with empty DUVARIN_DB uses the data directory" \
    test "$rc" = 0 -a "$out" = "$WORK/bin/business_manager.db" -a -f "$WORK/bin/business_manager.db"

db="$WORK/shop.db"
out="$(DUVARIN_DB="$db" "$ADMIN" init)"; rc=$?
check "init prints the database path" test "$rc" = 0 -a "$out" = "$db"
tables="$(sqlite3 "$db" "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'")"
check "init creates every table" test "$tables" = 26
before="$(sqlite3 "$db" .dump | md5sum)"
DUVARIN_DB="$db" "$ADMIN" init >/dev/null
check "a second init changes nothing" test "$before" = "$(sqlite3 "$db" .dump | md5sum)"

out="$(DUVARIN_DB="$db" "$ADMIN" info)"
check "info names the folder, database and mode" \
    grep -q "Data directory: $WORK/bin" <<<"$out"
check "info names the database" grep -q "Database: $db" <<<"$out"
check "info says single till" grep -q "Network mode: Single till" <<<"$out"

printf 'hello, this is not a database\n%.0s' {1..200} > "$WORK/notes.db"
err="$(DUVARIN_DB="$WORK/notes.db" "$ADMIN" init 2>&1 >/dev/null)"; rc=$?
check "a text file is refused" test "$rc" != 0
check "with one clear sentence" test "$(wc -l <<<"$err")" = 1
check "naming the problem" grep -q "not a database" <<<"$err"

# Another process holds the write lock for longer than the busy time-out.
locked="$WORK/locked.db"
sqlite3 "$locked" "CREATE TABLE t(x)"
( printf 'BEGIN EXCLUSIVE;\nINSERT INTO t VALUES(1);\n'; sleep 9 ) | sqlite3 "$locked" &
sleep 1
err="$(DUVARIN_DB="$locked" "$ADMIN" init 2>&1 >/dev/null)"; rc=$?
check "a locked database is refused" test "$rc" != 0
check "saying it is locked" grep -q "locked" <<<"$err"

err="$(DUVARIN_DB="$WORK/no/such/dir/x.db" "$ADMIN" init 2>&1 >/dev/null)"; rc=$?
check "an unreachable path is refused" test "$rc" != 0 -a -n "$err"

"$ADMIN" bogus >/dev/null 2>&1
check "an unknown subcommand fails" test $? != 0

echo "admin cli checks failing: $fails"
test "$fails" = 0
