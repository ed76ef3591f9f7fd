#!/usr/bin/env bash
# result-screens-test.sh PINFLOW CHECK DIR REPLAYS: headless replays photographed at fixed frames. The level-complete
# screen is up before its 1.2 s are over and after them until NEXT, then the start screen; the game-over screen
# likewise for its 1 s and RETRY; with no one to press RETRY it goes by itself once its second is over. The settings
# pop-up holds the world still: lava falling when it opens stays where it is until it closes.
set -euo pipefail
pinflow=$1 check=$2 out=$3 replays=$4
rm -rf "$out" && mkdir -p "$out"

# Region probes on the 540 x 960 picture: X Y W H colour tolerance share.
complete_header=(--region 60 208 420 18 4AB85C 30 0.7)
next_button=(--region 150 665 240 14 45BF59 30 0.7)
over_header=(--region 70 250 400 12 DB4A45 30 0.7)
retry_button=(--region 150 626 240 12 EF902B 30 0.7)
play_button=(--region 150 295 240 14 44BF58 30 0.6)

# play REPLAY: runs it in Final01 from empty saves with a picture every 10 frames.
play() {
  "$pinflow" --headless --level Final01 --replay "$replays/$1.json" --data-dir "$out/$1-saves" --summary \
    --log-file "$out/$1.log" --screenshot "$out/$1-%d.png" --screenshot-every 10 > "$out/$1.json"
  cat "$out/$1.json"
}
# shellcheck source=picture-checks.sh
source "$(dirname "$0")/picture-checks.sh"

# The win: the screen comes up at 7.9 s; NEXT is pressed at 11 s (frame 660).
play result-win-next
grep -q '"levelComplete":1,"gameOver":0,"level":1,' "$out/result-win-next.json"
shows result-win-next 530 "${complete_header[@]}"                     # 0.9 s in: up, NEXT not yet shown
lacks result-win-next 530 "${next_button[@]}"
shows result-win-next 650 "${complete_header[@]}" "${next_button[@]}" # past its minimum, waiting for NEXT
shows result-win-next 670 "${play_button[@]}"                         # NEXT: the next level's start screen
lacks result-win-next 670 "${complete_header[@]}"

# The loss: the screen comes up at 2.9 s; RETRY is pressed at 5 s (frame 300).
play result-lose-retry
grep -q '"levelComplete":0,"gameOver":1,"level":0,' "$out/result-lose-retry.json"
shows result-lose-retry 230 "${over_header[@]}"
shows result-lose-retry 290 "${over_header[@]}" "${retry_button[@]}"
shows result-lose-retry 310 "${play_button[@]}"
lacks result-lose-retry 310 "${over_header[@]}"

# No one at the controls: the game-over screen goes by itself after its second.
play result-lose-unattended
shows result-lose-unattended 230 "${over_header[@]}"
shows result-lose-unattended 240 "${play_button[@]}"

# The pop-up opens at 1.3 s with the lava in mid-fall and closes at 2.5 s (frame 150): the same picture at 2 s and
# 2.33 s, once its opening has played; then the lava falls on.
play pause-settings
grep -q "^World paused" "$out/pause-settings.log"
grep -q "^World resumed" "$out/pause-settings.log"
shows pause-settings 120 --same "$out/pause-settings-140.png"
shows pause-settings 170 --differs "$out/pause-settings-180.png"
grep -q '"levelComplete":1,' "$out/pause-settings.json"
