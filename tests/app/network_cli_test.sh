#!/usr/bin/env bash
# Tills as separate processes: a headless Main till (duvarin-admin serve) and four client
# tills, each a copy of the program in a folder of its own (its data directory). Checks the
# 4 x 250 sales load to the sale, prints its sales per second, then a Main till that is
# down, and a push to the owner dashboard stand-in.
set -u
ADMIN="$1"
DASHBOARD="$2"
WORK="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fails=0
check() {  # name, condition...
    local name="$1"; shift
    if "$@"; then echo "ok   - $name"; else echo "FAIL - $name"; fails=$((fails + 1)); fi
}
# True when no client till keeps business data: its own file holds only the calls waiting
# for the Main till's answer, and none is waiting.
no_business_data() {
    local f
    for f in "$@"; do
        [ -e "$f" ] || continue
        [ "$(sqlite3 "$f" "SELECT group_concat(name) FROM sqlite_master WHERE type='table'")" = in_doubt_calls ] || return 1
        [ "$(sqlite3 "$f" 'SELECT COUNT(*) FROM in_doubt_calls')" = 0 ] || return 1
    done
}
# Waits (at most 20 s) until the file has a line matching the pattern; prints that line.
wait_for_line() {
    local i
    for i in $(seq 1 400); do
        grep -m1 -E "$2" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

export HOME="$WORK"
unset DUVARIN_DB DUVARIN_DEMO
for t in main till1 till2 till3 till4; do
    mkdir "$WORK/$t"
    cp "$ADMIN" "$WORK/$t/duvarin-admin"
done
MAIN="$WORK/main/duvarin-admin"
DB="$WORK/main/business_manager.db"

# --- settings files ---
out="$(printf 'pa55 word\n' | "$MAIN" net set --mode server --port 0 --token -)"
check "net set names the mode" grep -qx "Network mode: Main till" <<<"$out"
check "net set never prints the password" test "$(grep -c 'pa55' <<<"$out")" = 0
check "an empty port is saved as 8770" grep -qx "Port: 8770" <<<"$out"
check "network.json is owner read/write only" test "$(stat -c %a "$WORK/main/network.json")" = 600
err="$("$WORK/till1/duvarin-admin" serve 2>&1)"; rc=$?
check "a single till refuses to serve" test "$rc" = 1 -a "${err#duvarin-admin: This device is not set up as the Main till}" != "$err"

# --- a headless Main till ---
"$MAIN" init >/dev/null
sqlite3 "$DB" "INSERT INTO products(name, selling_price, stock_qty, active) VALUES('Soda', 1500, 1200, 1);
  INSERT INTO product_batches(product_id, batch_no, expiry_date, qty_received, qty_remaining, received_date)
    VALUES(1, 'A', '2026-01-01', 500, 500, '2025-01-01'), (1, 'B', '2027-01-01', 700, 700, '2025-01-01');"
"$MAIN" serve --port 0 --bind 127.0.0.1 >"$WORK/main/serve.log" 2>&1 &
SERVER=$!
pids+=("$SERVER")
line="$(wait_for_line "$WORK/main/serve.log" '^Main till serving on ')"
check "serve reports where it listens" test -n "$line"
PORT="${line##*:}"

for t in 1 2 3 4; do
    printf 'pa55 word\n' | "$WORK/till$t/duvarin-admin" net set --mode client --host 127.0.0.1 --port "$PORT" --token - >/dev/null
done
check "a client till reaches the Main till" test "$("$WORK/till1/duvarin-admin" net ping)" = "Connected to: My Business"
err="$("$WORK/till1/duvarin-admin" net ping --token guess 2>&1)"; rc=$?
check "a wrong password is refused by the Main till" test "$rc" = 1 -a "$err" = "duvarin-admin: unauthorized"

# --- four client tills selling at once ---
start=$(date +%s.%N)
sellers=()
for t in 1 2 3 4; do
    "$WORK/till$t/duvarin-admin" net sell --product 1 --count 250 --paid 2000 --by "till$t" >"$WORK/till$t/refs" 2>"$WORK/till$t/err" &
    sellers+=($!)
done
ok_sellers=0
for p in "${sellers[@]}"; do wait "$p" && ok_sellers=$((ok_sellers + 1)); done
end=$(date +%s.%N)
check "all four tills finished without an error" test "$ok_sellers" = 4
cat "$WORK"/till?/refs | sort >"$WORK/client_refs"
sqlite3 "$DB" "SELECT sale_ref FROM sales" | sort >"$WORK/main_refs"
check "exactly 1,000 sales on the Main till" test "$(sqlite3 "$DB" 'SELECT COUNT(*) FROM sales')" = 1000
check "1,000 distinct references" test "$(sqlite3 "$DB" 'SELECT COUNT(DISTINCT sale_ref) FROM sales')" = 1000
check "the tills got the Main till's references" cmp -s "$WORK/client_refs" "$WORK/main_refs"
check "stock lowered by exactly what was sold" test "$(sqlite3 "$DB" 'SELECT stock_qty FROM products WHERE id=1')" = 200.0
check "batches used earliest expiry first, none below 0" \
    test "$(sqlite3 "$DB" "SELECT group_concat(batch_no || '=' || qty_remaining, ' ') FROM (SELECT * FROM product_batches ORDER BY id)")" = "A=0.0 B=200.0"
check "one sale movement per sale" test "$(sqlite3 "$DB" "SELECT COUNT(*) || ' ' || SUM(qty) FROM stock_adjustments WHERE adj_type='Sale'")" = "1000 -1000.0"
check "the client tills keep no business data, and nothing waits" no_business_data "$WORK"/till?/business_manager.db
# A return from a client till is done on the Main till, once.
ref1="$(head -1 "$WORK/till1/refs")"
out="$("$WORK/till2/duvarin-admin" return "$ref1" --line 1=1 --by till2)"; rc=$?
check "a client till takes goods back through the Main till" test "$rc" = 0 -a "$(tail -1 <<<"$out")" = "Refund (Cash): UGX 1,500"
check "the goods are back in the Main till's stock" test "$(sqlite3 "$DB" 'SELECT stock_qty FROM products WHERE id=1')" = 201.0
err="$("$WORK/till3/duvarin-admin" return "$ref1" --line 1=1 2>&1)"; rc=$?
check "another till cannot return the same line again" \
    test "$rc" = 1 -a "$err" = "duvarin-admin: All of Soda on $ref1 was already returned."
check "returns leave no business data on the client till" no_business_data "$WORK"/till2/business_manager.db
# Reports on a client till are the Main till's, and still no database file appears there.
out="$("$WORK/till3/duvarin-admin" report business 2020-01-01 2099-12-31 --json 2>&1)"
check "a client till's business report counts the Main till's sales" \
    grep -q '"tx": 1000,' <<<"$out"
out="$("$WORK/till3/duvarin-admin" report z "$(sqlite3 "$DB" 'SELECT MAX(sale_date) FROM sales')" --json 2>&1)"
check "a client till's Z report is the Main till's" grep -q '"count": 1000,' <<<"$out"
check "reports leave no business data on the client till" no_business_data "$WORK"/till3/business_manager.db
awk -v s="$start" -v e="$end" 'BEGIN { printf "Load: 4 client tills x 250 sales in %.2f s = %.0f sales/second\n", e - s, 1000 / (e - s) }'

# --- stopping the Main till, then a client till without it ---
kill -INT "$SERVER"
wait "$SERVER"; rc=$?
check "serve stops cleanly on SIGINT" test "$rc" = 0 -a "$(tail -1 "$WORK/main/serve.log")" = "Stopped."
err="$("$WORK/till2/duvarin-admin" net sell --product 1 2>&1)"; rc=$?
check "a sale with the Main till down fails with the transport's text" \
    test "$rc" = 1 -a "$err" = "duvarin-admin: connection refused or host unreachable"
err="$("$WORK/till2/duvarin-admin" net ping 2>&1)"
check "ping says the Main till can't be reached" \
    test "$err" = "duvarin-admin: Could not reach 127.0.0.1:$PORT (connection refused or host unreachable)"
check "still no business data on the client till" no_business_data "$WORK"/till2/business_manager.db
check "nothing more was sold" test "$(sqlite3 "$DB" 'SELECT COUNT(*) FROM sales')" = 1000

# --- the owner dashboard stand-in, started with one command ---
mkdir "$WORK/dash"
"$DASHBOARD" --port 0 --shop kiosk-7=tok-9 --store "$WORK/dash" >"$WORK/dash.log" 2>&1 &
pids+=($!)
line="$(wait_for_line "$WORK/dash.log" '^Owner dashboard on ')"
DPORT="$(sed -E 's/.*:([0-9]+) for .*/\1/' <<<"$line")"
out="$(printf 'tok-9\n' | "$MAIN" online set --enabled --server "http://127.0.0.1:$DPORT//" --shop kiosk-7 --interval 0 --token -)"
check "online set saves the server without trailing slashes" grep -qx "Server: http://127.0.0.1:$DPORT" <<<"$out"
check "an interval of 0 is saved as 5" grep -qx "Every 5 minute(s)" <<<"$out"
check "online.json is owner read/write only" test "$(stat -c %a "$WORK/main/online.json")" = 600
check "a manual push reaches the dashboard" test "$("$MAIN" online push)" = "Pushed to the owner dashboard."
check "the dashboard keeps the day's figures" grep -q '"tx_count": 1000' "$WORK/dash/kiosk-7.json"

# The headless Main till pushes as soon as it starts.
rm "$WORK/dash/kiosk-7.json"
"$MAIN" serve --port 0 --bind 127.0.0.1 >"$WORK/main/serve2.log" 2>&1 &
SERVER=$!
pids+=("$SERVER")
for i in $(seq 1 400); do [ -f "$WORK/dash/kiosk-7.json" ] && break; sleep 0.05; done
check "serve's pusher sends at start" test -f "$WORK/dash/kiosk-7.json"

# Ten connections sending their headers a byte at a time do not hold up a stop.
line="$(wait_for_line "$WORK/main/serve2.log" '^Main till serving on ')"
PORT2="${line##*:}"
trickle() {  # port, file to create once connected
    exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
    printf 'POST /ping HTTP/1.1\r\nHost: x\r\nX-Slow: ' >&3
    : >"$2"
    while printf 'a' >&3 2>/dev/null; do sleep 0.2; done
}
tricklers=()
for i in $(seq 1 10); do
    trickle "$PORT2" "$WORK/trickle.$i" &
    tricklers+=($!)
    pids+=($!)
done
for i in $(seq 1 400); do [ "$(ls "$WORK"/trickle.* 2>/dev/null | wc -l)" = 10 ] && break; sleep 0.05; done
sleep 0.3  # a byte or two more, so the Main till is reading each of them
kill -TERM "$SERVER"
exited() { [ ! -e "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }
for i in $(seq 1 40); do exited "$SERVER" && break; sleep 0.05; done
check "serve stops within 2 s of SIGTERM while connections stall" exited "$SERVER"
kill -TERM "${tricklers[@]}" 2>/dev/null
wait "$SERVER"; rc=$?
check "serve stops cleanly on SIGTERM" test "$rc" = 0 -a "$(tail -1 "$WORK/main/serve2.log")" = "Stopped."

[ "$fails" = 0 ] && echo "all passed" || { echo "$fails failed"; exit 1; }
