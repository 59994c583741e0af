#!/usr/bin/env bash
# The demo: VEXA on a fresh copy of the shipped installation with the demo configuration,
# connected to the TNC stand-in replaying the demo traffic around Chesapeake Bay. With a
# display it opens the window; without one it runs headless for a while and writes snapshots.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/../.." && pwd)
bin="$top/$build/bin"
run="$top/$build/demo-run"
out="$top/$build/demo-out"

rm -rf "$run" "$out"
mkdir -p "$out"
cp -r "$top/installation" "$run"
# The PC clock is the host's local clock: give the configuration the host's own time zone.
tz=$(date +%z)
zone=$(awk -v z="$tz" 'BEGIN { s = substr(z, 1, 1) == "-" ? -1 : 1;
  h = substr(z, 2, 2) + substr(z, 4, 2) / 60; printf "%g", s * h }')
sed "20s/^[^,]*,/$zone,/" "$top/tools/demo/CFIG800.VEX" >"$run/CFIG800.VEX"

log="$out/tncsim.log"
"$bin/tncsim" --tcp 127.0.0.1:0 --replay "$top/tools/tncsim/demo/CHESBAY.RPL" --speed 4 \
  --digi N0DIG-1,RELAY --channel "demo-$$" --log "$out/tnc-bytes.log" >"$log" 2>&1 &
tnc=$!
trap 'kill "$tnc" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*listening on tcp:127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the TNC stand-in did not start:"; cat "$log"; exit 1
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
  echo "VEXA on the demo installation ($run), TNC stand-in on tcp:127.0.0.1:$port"
  "$bin/vexa" --root "$run" --port "COM1=tcp:127.0.0.1:$port"
else
  sed "s|@OUT@|$out|g" "$top/tools/demo/demo.keys" >"$out/demo.keys"
  echo "No display: running VEXA headless for about a minute..."
  "$bin/vexa" --headless --root "$run" --port "COM1=tcp:127.0.0.1:$port" \
    --keys "$out/demo.keys" --snapshot "$out/demo-end.png" --text "$out/demo-end.txt"
  echo "Snapshots and screen texts are in $out:"
  ls -1 "$out" | sed 's/^/  /'
fi
