#!/usr/bin/env bash
# Plays in a real X window under Xvfb as a player would: the window opens and draws the level with the game's
# aspect kept by bars, clicks and keys reach the game, hiding the window pauses and showing it resumes, and
# closing quits with the save store written.
#
# Every step waits for what it needs (a line in the game's log, a frame photographed after it) rather than for a
# stretch of wall-clock time, so a loaded machine makes the run slower, never wrong. Each wait is bounded.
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
# The system's GL driver and D-Bus library keep allocations past exit that a sanitizer build would report;
# the drawing code's own leaks are checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The log being watched, and the longest any one step may take on a loaded machine.
watched=""
STEP_SECONDS=30
# The number of lines of the watched log so far: later waits look only after such a mark.
mark() { wc -l < "$watched"; }
# Waits until the log has at least $2 lines matching $1 after line $3 (default: from the start).
wait_count() {
  for _ in $(seq $((STEP_SECONDS * 10))); do
    [ "$(tail -n +"$(( ${3:-0} + 1 ))" "$watched" 2> /dev/null | grep -c -- "$1")" -ge "$2" ] && return 0
    kill -0 "$pid" 2> /dev/null || { echo "the game ended while waiting for \"$1\""; return 1; }
    sleep 0.1
  done
  echo "no \"$1\" in $watched within $STEP_SECONDS s"
  return 1
}
wait_for() { wait_count "$1" 1 "${2:-0}"; }
# Waits for $1 frames to be photographed after line $2: the screen as it stands then is on a picture.
wait_pictures() { wait_count "^Screenshot of frame " "$1" "$2"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Fails if the start screen came after line $1, where screen $2 came up. (A bare `! cmd` would not stop the script.)
still_up() {
  if tail -n +"$1" "$watched" | grep -q "^Screen: StartScreen"; then
    echo "$2 gave way before its button was pressed"
    return 1
  fi
}
# On a failure the log says how far the game got.
on_exit() {
  local status=$?
  kill -9 "$pid" 2> /dev/null || true
  if [ "$status" -ne 0 ] && [ -f "$watched" ]; then
    echo "--- $watched"
    grep -v "^Screenshot of frame" "$watched" | tail -n 40
  fi
}

log="$out/run.log"
"$pinflow" --assets "$assets" --scene ShowcaseApp --data-dir "$out/data" --developer --log-file "$log" \
  --window 700x960 --screenshot "$out/window.png" &
pid=$!
watched=$log
trap on_exit EXIT
window=$(xdotool search --sync --onlyvisible --name '^Pinflow$' | head -n 1)
wait_for "^Window opened: 700x960"
# The window is 700 wide: the 540-pixel game area sits between 80-pixel bars, so window x 350 is game x 270.
click 350 480
wait_for "^Release at 270, 480"
xdotool key --window "$window" a
wait_for "^Key A up"
# Each change of the window is seen before the next, so hiding and showing never fall into one frame.
xdotool windowunmap --sync "$window"
wait_for "^App paused"
xdotool windowmap --sync "$window"
xdotool windowfocus "$window"
wait_for "^App resumed"
kill -TERM $pid
wait $pid
trap - EXIT
cat "$log"
grep -q "^Press at 270, 480" "$log"
grep -q "^Key A down" "$log"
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
watched=$game_log
trap on_exit EXIT
window=$(xdotool search --sync --onlyvisible --name '^Pinflow$' | head -n 1)
wait_for "^Level loaded: 1"
wait_for "^Screen: StartScreen"
# The start screen's PLAY button is centred at (270, 278) from the top left of the 540 x 960 window.
click 270 278
wait_for "^Screen: GameScreen"
# The level's gate pin runs down the middle of the lower half: (270, 754) is on its shaft.
click 270 754
wait_for "^Screen: LevelCompleteScreen"
shown=$(grep -n "^Screen: LevelCompleteScreen" "$game_log" | head -n 1 | cut -d: -f1)
# Past its minimum time with the next level loaded behind it, only NEXT holds the screen: two more pictures
# (30 frames) later it is still up, and the last picture taken of it shows it whole.
wait_for "^LevelCompleteScreen waits for the player" "$shown"
ready=$(mark)
wait_pictures 2 "$ready"
still_up "$shown" LevelCompleteScreen
# NEXT is centred at (270, 648).
click 270 648
wait_for "^Screen: StartScreen" "$shown"

# Level 2: PLAY; Escape opens the settings pop-up, which holds the world still, and Escape closes it again; the
# restart button rebuilds the level; then the gate pin first walks the hero into the lava, and the game-over screen
# names the cause and stays until RETRY, which leads to the same level's start screen.
level2=$(mark)
click 270 278
wait_for "^Screen: GameScreen" "$level2"
xdotool key --window "$window" Escape
wait_for "^World paused" "$level2"
xdotool key --window "$window" Escape
wait_for "^World resumed" "$level2"
# The restart button is the orange one at the top left; the rebuilt level is in play again once it has started.
restart=$(mark)
click 50 52
wait_for "^Restart$" "$restart"
wait_for "^Game started" "$restart"
# The level's gate pin stands left of the lava pit: (146, 720) is on its shaft.
click 146 720
wait_for "^Screen: GameOverScreen" "$restart"
over=$(grep -n "^Screen: GameOverScreen" "$game_log" | tail -n 1 | cut -d: -f1)
wait_for "^GameOverScreen waits for the player" "$over"
ready=$(mark)
wait_pictures 2 "$ready"
still_up "$over" GameOverScreen
# RETRY is centred at (270, 605).
click 270 605
wait_for "^Screen: StartScreen" "$over"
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
