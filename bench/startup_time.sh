#!/usr/bin/env bash
# Start-up time of the desktop program: launch to its window on screen (the sign-in
# screen), on a virtual display, over a throw-away database. Needs xvfb and x11-utils.
#   bench/startup_time.sh PATH/TO/duvarin [RUNS]
set -u
prog=$1; runs=${2:-5}
for n in $(seq 90 120); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
Xvfb "$disp" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
data=$(mktemp -d)
trap 'kill $xpid 2>/dev/null; rm -rf "$data"' EXIT
sleep 0.5
export DISPLAY=$disp DUVARIN_DB=$data/business_manager.db
for i in $(seq 0 "$runs"); do
  start=$(date +%s%N)
  "$prog" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -q '"Duvarin Business Manager"'; do sleep 0.005; done
  end=$(date +%s%N)
  kill $pid; wait $pid 2>/dev/null
  # The first run creates the database and warms the caches; it is not counted.
  [ "$i" = 0 ] && label=cold || label=warm
  echo "$label run: $(( (end - start) / 1000000 )) ms"
done
