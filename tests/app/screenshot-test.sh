#!/usr/bin/env bash
# A headless run photographs the level: the last frame by default, every Nth frame with a numbered path.
set -euo pipefail
pinflow=$1 check=$2 assets=$3 out=$4
rm -rf "$out" && mkdir -p "$out"
"$pinflow" --headless --frames 6 --assets "$assets" --scene Showcase --data-dir "$out/data" \
  --screenshot "$out/last.png"
"$check" "$out/last.png" 540 960
"$pinflow" --headless --frames 4 --assets "$assets" --scene Showcase --data-dir "$out/data" --window 360x640 \
  --screenshot "$out/frame-%d.png" --screenshot-every 2
"$check" "$out/frame-2.png" 360 640
"$check" "$out/frame-4.png" 360 640
test ! -e "$out/frame-1.png" && test ! -e "$out/frame-3.png"
