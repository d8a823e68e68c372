#!/usr/bin/env bash
# duvarin-admin backup / auto-backup / restore / erase / demo from the outside: files
# where they belong, confirmations asked, bad files refused with one sentence.
set -u
ADMIN_SRC="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "$0")/lib.sh"
count() { sqlite3 "$DATA/business_manager.db" "SELECT COUNT(*) FROM $1"; }

mkdir -p "$WORK/bin" "$WORK/home"
cp "$ADMIN_SRC" "$WORK/bin/duvarin-admin"
ADMIN="$WORK/bin/duvarin-admin"
DATA="$WORK/bin"
export HOME="$WORK/home"
unset INITIAL_ADMIN_PASSWORD DUVARIN_DEMO DUVARIN_DB

out="$("$ADMIN" demo)"; rc=$?
check "demo loads the sample shop" test "$rc" = 0 -a "$out" = "Demo shop loaded!"
check "with its nine products" test "$(count products)" = 9
err="$("$ADMIN" demo 2>&1)"; rc=$?
check "a second demo is refused with the sentence" test "$rc" != 0 -a "$err" = \
    "duvarin-admin: This till already has data — demo data would mix with real records. Use a fresh install, or erase data first (Settings)."

out="$("$ADMIN" backup "$WORK/shop.db")"; rc=$?
check "backup names the copy" test "$rc" = 0 -a "$(tail -1 <<<"$out")" = "$WORK/shop.db"
check "the copy passes the integrity check" \
    test "$(sqlite3 "$WORK/shop.db" 'PRAGMA integrity_check')" = ok
check "and holds the sales" test "$(sqlite3 "$WORK/shop.db" 'SELECT COUNT(*) FROM sales')" = 3
err="$("$ADMIN" backup "$WORK/no/such/dir/x.db" 2>&1)"; rc=$?
check "a backup to a missing folder fails" test "$rc" != 0
check "naming it" grep -q "^duvarin-admin: Could not write the backup $WORK/no/such/dir/x.db" <<<"$err"

today="$(date +%F)"
out="$("$ADMIN" auto-backup)"
check "auto-backup makes today's copy" test "$out" = "$DATA/autobackups/duvarin_auto_$today.db" -a -f "$out"
out="$("$ADMIN" auto-backup)"
check "and only one a day" grep -q "^No copy made" <<<"$out"

err="$("$ADMIN" erase 2>&1)"; rc=$?
check "erase without --yes is refused" test "$rc" != 0
check "naming --yes" grep -q -- "--yes" <<<"$err"
check "and erases nothing" test "$(count sales)" = 3
out="$("$ADMIN" erase --yes --user boss)"; rc=$?
safety="$(tail -1 <<<"$out")"
check "erase reports the safety copy" test "$rc" = 0 -a -f "$safety"
check "in the data directory, named for the moment" \
    grep -q "^$DATA/before-erase-[0-9]\{8\}-[0-9]\{6\}\.db$" <<<"$safety"
check "the activity is gone" test "$(count sales)" = 0 -a "$(count products)" = 9
check "the log holds the erase alone" test "$(sqlite3 "$DATA/business_manager.db" \
    "SELECT username || '|' || action || '|' || details FROM audit_log")" = "boss|Data erased|kept catalogue"

out="$(echo n | "$ADMIN" restore "$WORK/shop.db" 2>&1)"; rc=$?
check "a restore answered no changes nothing" test "$rc" != 0 -a "$(count sales)" = 0
check "after asking" grep -q "This REPLACES all current data with the backup. Continue?" <<<"$out"
out="$(echo y | "$ADMIN" restore "$WORK/shop.db")"; rc=$?
check "a restore answered yes puts the sales back" test "$rc" = 0 -a "$(count sales)" = 3
"$ADMIN" erase --full --yes >/dev/null
check "a full erase empties the catalogue" test "$(count products)" = 0
check "and keeps the taxes" test "$(count taxes)" -gt 0
out="$("$ADMIN" restore "$safety" --yes)"; rc=$?
check "the safety copy restores the erased activity" test "$rc" = 0 -a "$(count sales)" = 3

printf 'not a database\n' > "$WORK/notes.db"
before="$(sqlite3 "$DATA/business_manager.db" .dump | md5sum)"
err="$("$ADMIN" restore "$WORK/notes.db" --yes 2>&1)"; rc=$?
check "a text file is refused" test "$rc" != 0 -a "$err" = \
    "duvarin-admin: That file is not a valid Duvarin backup. Nothing changed."
err="$("$ADMIN" restore "$WORK/missing.db" --yes 2>&1)"; rc=$?
check "so is a missing file" test "$rc" != 0
check "and nothing changed" test "$before" = "$(sqlite3 "$DATA/business_manager.db" .dump | md5sum)"

# A demo run keeps its copies apart from the business's.
out="$(DUVARIN_DEMO=1 DUVARIN_DB="$DATA/demo_shop.db" "$ADMIN" demo)"
out="$(DUVARIN_DEMO=1 DUVARIN_DB="$DATA/demo_shop.db" "$ADMIN" auto-backup)"
check "a demo run's daily copy has a folder of its own" \
    test "$out" = "$DATA/demo_autobackups/duvarin_auto_$today.db"

# On an extra till the shop's data lives on the Main till.
printf '{"mode": "client", "host": "192.0.2.1", "port": 8770, "token": "x"}' > "$DATA/network.json"
err="$("$ADMIN" erase --yes 2>&1)"; rc=$?
check "an extra till refuses to erase" test "$rc" != 0
check "naming the Main till" grep -q "Main till" <<<"$err"
check "and erases nothing" test "$(count sales)" = 3
rm "$DATA/network.json"

finish
