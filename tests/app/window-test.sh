#!/usr/bin/env bash
# Plays in a real X window under Xvfb as a player would: the window opens and draws the level with the game's
# aspect kept by bars, clicks and keys reach the game, hiding the window pauses and showing it resumes, and
# closing quits with the save store written.
set -uo pipefail
pinflow=$1 check=$2 assets=$3 out=$4
for tool in xvfb-run xdotool; do
  command -v "$tool" > /dev/null || { echo "$tool is missing"; exit 77; }
done
rm -rf "$out" && mkdir -p "$out"
if [ -z "${PINFLOW_IN_XVFB:-}" ]; then
  PINFLOW_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
set -e
log="$out/run.log"
# The system's GL driver and D-Bus library keep allocations past exit that a sanitizer build would report;
# the drawing code's own leaks are checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$pinflow" --assets "$assets" --scene ShowcaseApp --data-dir "$out/data" --developer --log-file "$log" \
  --window 700x960 --screenshot "$out/window.png" &
pid=$!
trap 'kill -9 $pid 2> /dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Pinflow$' | head -n 1)
sleep 1
# The window is 700 wide: the 540-pixel game area sits between 80-pixel bars, so window x 350 is game x 270.
xdotool mousemove --window "$window" 350 480 click 1
xdotool key --window "$window" a
sleep 0.5
xdotool windowunmap "$window"
sleep 0.5
xdotool windowmap "$window"
xdotool windowfocus "$window"
sleep 1
kill -TERM $pid
wait $pid
trap - EXIT
cat "$log"
grep -q "^Window opened: 700x960" "$log"
grep -q "^Press at 270, 480" "$log"
grep -q "^Key A down" "$log"
grep -q "^App paused" "$log"
grep -q "^App resumed" "$log"
grep -q "^Window closed: quitting" "$log"
test -s "$out/data/prefs.json"
"$check" "$out/window.png" 540 960

# The game itself, with the pin level as its first level: the start button begins play, a tap pulls a pin, and
# the store is written on closing.
assets_dir=$5
rm -rf "$out/assets" && cp -r "$assets_dir" "$out/assets"
sed 's/Final03/GatePin/g' "$assets_dir/scenes/Final03.json" > "$out/assets/scenes/GatePin.json"
game_log="$out/game.log"
"$pinflow" --assets "$out/assets" --data-dir "$out/game-data" --log-file "$game_log" --summary \
  --screenshot "$out/level.png" > "$out/summary.json" &
pid=$!
trap 'kill -9 $pid 2> /dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Pinflow$' | head -n 1)
sleep 1.5
# The start screen's PLAY button sits at (270, 178) in game pixels from the bottom left.
xdotool mousemove --window "$window" 270 782 click 1
sleep 1
# The level's gate pin stands at world (0, -3): 3 units of 91.4 pixels below the middle of the 960-pixel view.
xdotool mousemove --window "$window" 270 754 click 1
sleep 1.5
kill -TERM $pid
wait $pid
trap - EXIT
cat "$game_log" "$out/summary.json"
grep -q "^Game started" "$game_log"
# The player input controller names the pin it hits on the press and on the release that pulls it.
test "$(sed -n '/^Screen: GameScreen/,$p' "$game_log" | grep -c '^PinGate$')" -ge 2
grep -q '"screen":"GameScreen"' "$out/summary.json"
test -s "$out/game-data/prefs.json"
"$check" "$out/level.png" 540 960
