#!/usr/bin/env bash
# duvarin-admin preset / taxes / payslip from the outside: the preset's rates reach the
# payslip and the tax list, and bad input fails with one sentence and a non-zero exit.
set -u
ADMIN="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export DUVARIN_DB="$WORK/shop.db" HOME="$WORK"
unset INITIAL_ADMIN_PASSWORD DUVARIN_DEMO
source "$(dirname "$0")/lib.sh"
# Reads JSON with sqlite3's JSON functions: jq is not among the build's packages.
jsql() {  # json, SQL over the table `j` with column `doc`
    sqlite3 :memory: "WITH j(doc) AS (SELECT '$(sed "s/'/''/g" <<<"$1")') $2"
}

out="$("$ADMIN" preset Kenya)"; rc=$?
check "preset loads a country" test "$rc" = 0 -a "$out" = "Tax setup loaded for Kenya."

json="$("$ADMIN" taxes --from 2026-01-01 --to 2026-12-31 --json)"; rc=$?
check "taxes --json lists the country's taxes" \
    test "$rc" = 0 -a "$(jsql "$json" "SELECT json_array_length(doc, '$.taxes') FROM j")" = 6
check "with their status" \
    test "$(jsql "$json" "SELECT json_extract(t.value, '$.label') FROM j, json_each(doc, '$.taxes') t
                          WHERE json_extract(t.value, '$.name') = 'VAT'")" = "Not required"
check "and the period" test "$(jsql "$json" "SELECT json_extract(doc, '$.from') || ' ' || json_extract(doc, '$.to') FROM j")" \
    = "2026-01-01 2026-12-31"

out="$("$ADMIN" taxes)"
check "taxes as text ends with the total" grep -q "^Total tax to pay: KES 0$" <<<"$out"

out="$("$ADMIN" payslip 500000 --lst 5000)"
check "payslip uses the preset's rates" grep -Eq "^NSSF \(employee\) +30,000.00$" <<<"$out"
check "payslip net pay" grep -Eq "^Net pay +413,000.00$" <<<"$out"

out="$("$ADMIN" payslip 500,000 --lst " 5,000")"
check "amounts may carry thousands commas" grep -Eq "^Net pay +413,000.00$" <<<"$out"
err="$("$ADMIN" payslip 500.000,00 2>&1 >/dev/null)"; rc=$?
check "an amount that is not a number is named in one sentence" \
    test "$rc" = 1 -a "$err" = "duvarin-admin: GROSS must be a number."

sqlite3 "$DUVARIN_DB" "UPDATE settings SET value = '6%' WHERE key = 'nssf_employee_rate'"
out="$("$ADMIN" payslip 500000)"
check "a rate that is not a number is named" grep -q "^Note: .*6%" <<<"$out"

err="$("$ADMIN" preset Narnia 2>&1 >/dev/null)"; rc=$?
check "an unknown country is refused in one sentence" \
    test "$rc" = 1 -a "$err" = "duvarin-admin: Unknown country preset: Narnia"
check "leaving the country as it was" \
    test "$(sqlite3 "$DUVARIN_DB" "SELECT value FROM settings WHERE key = 'country'")" = Kenya

"$ADMIN" taxes --from 2026-01-01 >/dev/null 2>&1
check "a period needs both ends" test $? != 0
"$ADMIN" payslip -5 >/dev/null 2>&1
check "a negative gross is refused" test $? != 0

finish
