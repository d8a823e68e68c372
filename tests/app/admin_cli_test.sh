#!/usr/bin/env bash
# duvarin-admin init / info from the outside: paths printed, reruns harmless, bad files
# refused with one sentence and a non-zero exit.
set -u
ADMIN_SRC="$1"
WORK="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
source "$(dirname "$0")/lib.sh"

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
check "init creates every table" test "$tables" = 43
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

# Product file round trip and receipts.
export DUVARIN_DB="$db"
"$ADMIN" product-template "$WORK/products.csv" >/dev/null
check "the template starts with its header" \
    grep -q '^name,category,unit,cost_price,selling_price,stock_qty' "$WORK/products.csv"
out="$("$ADMIN" import-products "$WORK/products.csv")"; rc=$?
check "import reports what it added" test "$rc" = 0 -a "$(head -1 <<<"$out")" = "Added: 3"
out="$("$ADMIN" import-products "$WORK/products.csv")"
check "a second import skips every line" grep -q "Skipped (already there): 3" <<<"$out"
printf 'price\n1\n' > "$WORK/bad.csv"
out="$("$ADMIN" import-products "$WORK/bad.csv")"; rc=$?
check "an import with problems fails" test "$rc" != 0
check "and lists the problems" grep -q "Problem: The file has no 'name' column" <<<"$out"
sqlite3 "$db" "INSERT INTO sales(sale_ref, sale_date, subtotal, total, paid_amount, served_by)
               VALUES('S20261215-001', '2026-12-15', 4000, 4000, 5000, 'tom');
               INSERT INTO sale_items(sale_id, product_name, qty, unit_price, line_total)
               VALUES(last_insert_rowid(), 'Sugar 1kg', 1, 4000, 4000);"
out="$("$ADMIN" receipt S20261215-001)"
check "receipt reprints a stored sale" grep -q "Receipt: S20261215-001" <<<"$out"
check "marked as a reprint" grep -q '\*\* REPRINT \*\*' <<<"$out"
err="$("$ADMIN" receipt S19990101-001 2>&1)"; rc=$?
check "an unknown reference fails with a sentence" \
    test "$rc" != 0 -a "$err" = "duvarin-admin: No sale has the reference S19990101-001."
# Goods of a stored sale come back: listed, taken back once, the credit note reprinted.
out="$("$ADMIN" return S20261215-001)"
check "return without lines lists what can come back" \
    grep -qxF "  1. Sugar 1kg: sold 1, returned 0, can return 1, UGX 4,000 each" <<<"$out"
out="$("$ADMIN" return ' s20261215-001' --line 'sugar 1kg=1' --reason Damaged)"; rc=$?
check "return takes a line back and says the refund" \
    test "$rc" = 0 -a "$(tail -1 <<<"$out")" = "Refund (Cash): UGX 4,000"
ret="$(sed -n 's/^Return \(R[0-9-]*\) of .*/\1/p' <<<"$out")"
check "credit-note reprints the return" grep -q "Credit note: $ret" <<<"$("$ADMIN" credit-note "$ret")"
err="$("$ADMIN" return S20261215-001 --line 1=1 2>&1)"; rc=$?
check "a second return of the same line is refused with the sentence" test "$rc" != 0 -a \
    "$err" = "duvarin-admin: All of Sugar 1kg on S20261215-001 was already returned."
err="$("$ADMIN" return S20261215-001 --line 7=1 2>&1)"; rc=$?
check "a line the sale does not have is refused" test "$rc" != 0 -a \
    "$err" = "duvarin-admin: Sale S20261215-001 has no line 7."
check "one return stored" test "$(sqlite3 "$db" 'SELECT COUNT(*) FROM returns')" = 1
# The Z report keeps sales without a cashier on a line of their own, apart from a user "-".
sqlite3 "$db" "INSERT INTO sales(sale_ref, sale_date, total, served_by, voided) VALUES
               ('S20261215-002', '2026-12-15', 700, NULL, 0),
               ('S20261215-003', '2026-12-15', 200, '', 0),
               ('S20261215-004', '2026-12-15', 300, '-', 0),
               ('S20261215-005', '2026-12-15', 5000, NULL, 1);"
out="$("$ADMIN" report z 2026-12-15)"; rc=$?
check "report z succeeds" test "$rc" = 0
check "report z lists the sales without a cashier together" \
    grep -qxF "  (no cashier): 2 sales, UGX 900" <<<"$out"
check "report z keeps a user named - apart" grep -qxF "  -: 1 sales, UGX 300" <<<"$out"
check "report z lists tom" grep -qxF "  tom: 1 sales, UGX 4,000" <<<"$out"
out="$("$ADMIN" report z 2026-12-15 --json)"
check "report z --json marks the row without a cashier" \
    test "$(grep -c '"no_cashier": true' <<<"$out")" = 1 -a "$(grep -c '"no_cashier": false' <<<"$out")" = 2
# The alerts list the lots on the shelf that expire soon, whatever the product's own date.
soon="$(date -d '+10 days' +%F)"; past="$(date -d '-3 days' +%F)"; late="$(date -d '+200 days' +%F)"
sqlite3 "$db" "INSERT INTO products(name, stock_qty, unit, active) VALUES('Amoxicillin', 21, 'caps', 1);
               INSERT INTO product_batches(product_id, batch_no, expiry_date, qty_received, qty_remaining)
               SELECT id, 'B10', '$soon', 12, 12 FROM products WHERE name = 'Amoxicillin'
               UNION ALL SELECT id, 'B7', '$past', 4, 4 FROM products WHERE name = 'Amoxicillin'
               UNION ALL SELECT id, 'B5', '$soon', 5, 0 FROM products WHERE name = 'Amoxicillin'
               UNION ALL SELECT id, 'B20', '$late', 5, 5 FROM products WHERE name = 'Amoxicillin';"
out="$("$ADMIN" report alerts)"
check "report alerts lists a lot expiring soon" \
    grep -qxE " +$soon  Amoxicillin  B10  12(\.0)?  caps" <<<"$out"
check "report alerts marks an expired lot" \
    grep -qxE " +$past  Amoxicillin  B7  4(\.0)?  caps  EXPIRED" <<<"$out"
check "report alerts leaves out used-up and later lots" \
    test "$(sed -n '/^Expiring/,/^Not sold/p' <<<"$out" | grep -c 'Amoxicillin')" = 2
unset DUVARIN_DB

# Accounts from a script: the same rules and audit entries as the Users page; passwords
# come on standard input, never on the command line.
export DUVARIN_DB="$WORK/users.db"
out="$(printf 'till-pass-1\n' | "$ADMIN" user add amina --role Cashier --full-name "Amina N")"; rc=$?
check "user add creates the account" test "$rc" = 0 -a "$out" = "Account created: amina (Cashier)"
out="$("$ADMIN" user list)"
check "user list shows it by role" grep -qE "^amina +Amina N +Cashier +Active$" <<<"$out"
err="$(printf 'short\n' | "$ADMIN" user add jo 2>&1 >/dev/null)"; rc=$?
check "a short password is refused" test "$rc" = 1
check "with the Users page's sentence" \
    test "$err" = "duvarin-admin: Password must be at least 6 characters."
"$ADMIN" user role amina Manager >/dev/null
check "user role changes the role" \
    test "$(sqlite3 "$DUVARIN_DB" "SELECT role FROM users WHERE username='amina'")" = Manager
printf 'new-pass-22\n' | "$ADMIN" user reset amina >/dev/null
check "user reset replaces the password" \
    test "$(sqlite3 "$DUVARIN_DB" "SELECT password_hash LIKE '\$argon2id\$%' FROM users WHERE username='amina'")" = 1
"$ADMIN" user deactivate amina >/dev/null
check "user deactivate stops the account" \
    test "$(sqlite3 "$DUVARIN_DB" "SELECT active FROM users WHERE username='amina'")" = 0
err="$("$ADMIN" user deactivate amina 2>&1 >/dev/null)"; rc=$?
check "a second deactivate is refused" test "$rc" = 1
check "saying nothing changed" \
    test "$err" = "duvarin-admin: The user 'amina' is already inactive. Nothing changed."
err="$("$ADMIN" user deactivate admin 2>&1 >/dev/null)"
check "the last active Admin stays" \
    test "$err" = "duvarin-admin: Cannot deactivate the last active Admin."
audit="$(sqlite3 "$DUVARIN_DB" "SELECT username || ' | ' || action || ' | ' || details FROM audit_log ORDER BY id")"
check "each change is audited by the command line" test "$audit" = "duvarin-admin | User added | amina (Cashier)
duvarin-admin | Role changed | amina: Cashier -> Manager
duvarin-admin | Password reset | amina
duvarin-admin | User deactivated | amina"
check "no password is in the audit log" test -z "$(grep -e till-pass-1 -e new-pass-22 <<<"$audit")"
unset DUVARIN_DB

# The running totals: recounted from the lines, a difference shown and built again.
shop="$WORK/totals.db"
DUVARIN_DB="$shop" "$ADMIN" demo >/dev/null
out="$(DUVARIN_DB="$shop" "$ADMIN" check)"; rc=$?
check "check passes on a sample shop" test "$rc" = 0 -a "$out" = "The running totals agree with the sale lines."
day="$(sqlite3 "$shop" "SELECT day FROM sale_day_totals WHERE voided = 0 LIMIT 1")"
sqlite3 "$shop" "UPDATE sale_day_totals SET total = total + 1000 WHERE day = '$day' AND voided = 0 AND rowid = (SELECT MIN(rowid) FROM sale_day_totals WHERE day = '$day' AND voided = 0)"
out="$(DUVARIN_DB="$shop" "$ADMIN" check)"; rc=$?
check "a total that drifted exits 1" test "$rc" = 1
check "naming the day and the figure" grep -q "^sale_day_totals $day / .*: total kept" <<<"$out"
out="$(DUVARIN_DB="$shop" "$ADMIN" check --rebuild)"; rc=$?
check "--rebuild builds them again" test "$rc" = 0
check "and says so" grep -q "built again from the sale lines" <<<"$out"
DUVARIN_DB="$shop" "$ADMIN" check >/dev/null
check "after which they agree" test $? = 0

"$ADMIN" bogus >/dev/null 2>&1
check "an unknown subcommand fails" test $? != 0

finish
