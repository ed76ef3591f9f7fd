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
# Every frame, written on worker threads: each file whole and in place when the run ends, the one file of a path
# without "%d" holding the last frame, and a folder that cannot be written failing the run with the reason.
"$pinflow" --headless --frames 8 --assets "$assets" --scene Showcase --data-dir "$out/data" \
  --screenshot "$out/every-%d.png" --screenshot-every 1
for frame in 1 2 3 4 5 6 7 8; do "$check" "$out/every-$frame.png" 540 960; done
test -z "$(find "$out" -name '*.partial')"
"$pinflow" --headless --frames 8 --assets "$assets" --scene Showcase --data-dir "$out/data" \
  --screenshot "$out/same.png" --screenshot-every 1
cmp "$out/same.png" "$out/every-8.png"
status=0
"$pinflow" --headless --frames 2 --assets "$assets" --scene Showcase --data-dir "$out/data" \
  --screenshot "$out/missing-folder/shot-%d.png" --screenshot-every 1 2> "$out/error.txt" || status=$?
test "$status" -eq 4
grep -q "cannot write \"$out/missing-folder/shot-1.png" "$out/error.txt"
