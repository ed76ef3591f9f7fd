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

# The game itself, played as a round, with the coin level as its first level: the start button begins play, a tap
# pulls the gate pin, the hero walks to the princess and the level-complete screen shows until NEXT, which leads to
# the next level's start screen; that level is lost and retried (below); the store is written on closing.
assets_dir=$5
rm -rf "$out/assets" && cp -r "$assets_dir" "$out/assets"
# The first two levels of the list become Final03 and Final02 in this copy.
sed 's/Final03/GatePin/g' "$assets_dir/scenes/Final03.json" > "$out/assets/scenes/GatePin.json"
sed 's/Final02/Final01/g' "$assets_dir/scenes/Final02.json" > "$out/assets/scenes/Final01.json"
game_log="$out/game.log"
"$pinflow" --assets "$out/assets" --data-dir "$out/game-data" --log-file "$game_log" --summary \
  --screenshot "$out/frame-%d.png" --screenshot-every 15 > "$out/summary.json" &
pid=$!
trap 'kill -9 $pid 2> /dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Pinflow$' | head -n 1)
# Waits up to $2 seconds for a log line matching $1 after line $3 of the log.
wait_for() {
  for _ in $(seq $(( $2 * 10 ))); do
    tail -n +"${3:-1}" "$game_log" | grep -q "$1" && return 0
    sleep 0.1
  done
  echo "no \"$1\" in the log within $2 s"
  return 1
}
wait_for "^Level loaded: 1" 10
sleep 0.5
# The start screen's PLAY button is centred at (270, 278) from the top left of the 540 x 960 window.
xdotool mousemove --window "$window" 270 278 click 1
wait_for "^Game started" 5
sleep 0.5
# The level's gate pin runs down the middle of the lower half: (270, 754) is on its shaft.
xdotool mousemove --window "$window" 270 754 click 1
wait_for "^Screen: LevelCompleteScreen" 20
shown=$(grep -n "^Screen: LevelCompleteScreen" "$game_log" | head -n 1 | cut -d: -f1)
# The screen stays for its 1.2 s and until NEXT; its button is centred at (270, 648).
sleep 2.5
! tail -n +"$shown" "$game_log" | grep -q "^Screen: StartScreen"
xdotool mousemove --window "$window" 270 648 click 1
wait_for "^Screen: StartScreen" 5 "$shown"
sleep 0.5

# Level 2: PLAY; Escape opens the settings pop-up, which holds the world still, and Escape closes it again; the
# restart button rebuilds the level; then the gate pin first walks the hero into the lava, and the game-over screen
# names the cause and stays until RETRY, which leads to the same level's start screen.
mark=$(wc -l < "$game_log")
xdotool mousemove --window "$window" 270 278 click 1
wait_for "^Game started" 5 "$mark"
sleep 0.5
xdotool key --window "$window" Escape
wait_for "^World paused" 5 "$mark"
sleep 0.5
xdotool key --window "$window" Escape
wait_for "^World resumed" 5 "$mark"
# The restart button is the orange one at the top left.
xdotool mousemove --window "$window" 50 52 click 1
wait_for "^Restart$" 5 "$mark"
sleep 1
# The level's gate pin stands left of the lava pit: (146, 720) is on its shaft.
xdotool mousemove --window "$window" 146 720 click 1
wait_for "^Screen: GameOverScreen" 20 "$mark"
over=$(grep -n "^Screen: GameOverScreen" "$game_log" | tail -n 1 | cut -d: -f1)
sleep 2
! tail -n +"$over" "$game_log" | grep -q "^Screen: StartScreen"
# RETRY is centred at (270, 605).
xdotool mousemove --window "$window" 270 605 click 1
wait_for "^Screen: StartScreen" 5 "$over"
sleep 0.5
kill -TERM $pid
wait $pid
trap - EXIT
cat "$game_log" "$out/summary.json"
# The player input controller names the pin it hits on the press and on the release that pulls it.
test "$(sed -n '/^Screen: GameScreen/,$p' "$game_log" | grep -c '^PinGate$')" -ge 2
grep -q "^Level failed (BURNED)" "$game_log"
grep -q '"levelComplete":1,"gameOver":1,"level":1,' "$out/summary.json"
grep -q '"screen":"StartScreen"' "$out/summary.json"
test -s "$out/game-data/prefs.json"
# The last picture taken while the level-complete screen was up shows its green header and NEXT button.
result=$(sed -n "${shown},\$p" "$game_log" | sed '/^Screen: StartScreen/q' | grep -o 'written to .*png' | tail -n 1 | cut -c12-)
test -n "$result"
"$check" "$result" 540 960 --region 60 208 420 18 4AB85C 30 0.7 --region 150 665 240 12 45BF59 35 0.6
# And the last one while the game-over screen was up: its red header and the RETRY button.
lost=$(sed -n "${over},\$p" "$game_log" | sed '/^Screen: StartScreen/q' | grep -o 'written to .*png' | tail -n 1 | cut -c12-)
test -n "$lost"
"$check" "$lost" 540 960 --region 70 250 400 12 DB4A45 30 0.7 --region 150 626 240 12 EF902B 30 0.7
