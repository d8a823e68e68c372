#!/usr/bin/env bash
# duvarin-admin agency report, balance-sheet and staff from the outside: the report text,
# JSON that parses, and a mistyped day refused with one sentence and exit 1.
set -u
ADMIN="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "$0")/lib.sh"

export DUVARIN_DB="$WORK/shop.db" HOME="$WORK"
unset DUVARIN_DEMO
"$ADMIN" init >/dev/null
sqlite3 "$DUVARIN_DB" "
  INSERT INTO float_accounts(name, kind, balance, provider) VALUES('MTN', 'efloat', 90000, 'MTN');
  INSERT INTO float_accounts(name, kind, balance) VALUES('Cash drawer', 'cash', 10000);
  INSERT INTO float_txns(ts, txn_date, account_id, account_name, txn_type, amount, commission)
    VALUES('2026-12-15T09:00:00', '2026-12-15', 1, 'MTN', 'Customer deposit (cash in)', 10000, 175);
  INSERT INTO sales(sale_ref, sale_date, total, served_by, staff) VALUES('S1', '2026-12-15', 8000, 'amina', 'Grace');
  INSERT INTO fixed_assets(name, cost) VALUES('Kiosk', 500000);"

out="$("$ADMIN" agency report 2026-12-15 2026-12-15)"; rc=$?
check "agency report exits 0" test "$rc" = 0
check "agency report heads with the business name" test "$(head -1 <<<"$out")" = "*My Business — Agency report*"
check "agency report counts the deposit" grep -qx "Deposits: UGX 10,000 (1)" <<<"$out"
check "agency report lists the balances" grep -qx "• MTN: UGX 90,000" <<<"$out"
out="$("$ADMIN" agency report 2026-12-01 2026-12-31 --label "December")"
check "a label replaces the dates" grep -qx "Period: December" <<<"$out"

out="$("$ADMIN" balance-sheet --json)"; rc=$?
check "balance-sheet --json exits 0" test "$rc" = 0
check "balance-sheet JSON carries the figures" python3 -c '
import json, sys
b = json.loads(sys.argv[1])
assert b["floats"] == 90000 and b["cash_drawer"] == 10000, b
assert b["fixed_assets"][0]["name"] == "Kiosk" and b["fixed_total"] == 500000, b
assert b["earnings"] == 8000 + 175, b
assert b["gap"] == b["total_assets"] - (b["liab_total"] + b["equity"]), b
' "$out"
check "balance-sheet text ends with the gap" grep -q "^Assets - (Liabilities + Equity) *UGX 591,825   (unrecorded items)$" <<<"$("$ADMIN" balance-sheet)"

out="$("$ADMIN" staff 2026-12-01 2026-12-31 --json)"
check "staff --json attributes the sale to the service person" python3 -c '
import json, sys
s = json.loads(sys.argv[1])
assert s["rows"] == [{"person": "Grace", "clients": 1, "items": 0, "revenue": 8000, "commission": 0}], s
assert s["totals"]["top"] == "Grace", s
' "$out"

for args in "staff 2026-12-01 2026-13-01" "agency report 15/12/2026 2026-12-31"; do
    err="$("$ADMIN" $args 2>&1 >/dev/null)"; rc=$?
    check "$args is refused" test "$rc" = 1 -a "${err#duvarin-admin: }" != "$err"
done
err="$("$ADMIN" staff 2026-12-01 2026-13-01 2>&1)"
check "the sentence names the bad day" test "$err" = "duvarin-admin: TO must be a day written YYYY-MM-DD."

finish
