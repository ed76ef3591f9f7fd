#!/usr/bin/env bash
# reactions-test.sh PINFLOW CHECK DIR REPLAYS: the characters show on screen how a level ends, before the result
# screen: the hero burnt black in the lava pit, the princess sooty after the bomb (and still pink when the spikes take
# the hero instead), the hero and the princess in each other's arms when he reaches her, the hero's hands up in a cheer
# when the robber burns. Headless pictures (each lost level played alone, every 2 frames; the three wins every 10);
# probes are X Y W H colour tolerance share, from the top left of the 540 x 960 picture.
set -euo pipefail
pinflow=$1 check=$2 out=$3 replays=$4
rm -rf "$out" && mkdir -p "$out"

play() {
  "$pinflow" --headless --replay "$replays/$1.json" --data-dir "$out/$1-saves" --log-file "$out/$1.log" \
    --screenshot "$out/$1-%d.png" "${@:2}" > /dev/null
}
# shellcheck source=picture-checks.sh
source "$(dirname "$0")/picture-checks.sh"

# The four runs are independent: side by side, so the slow sanitizer build takes the time of the longest.
pids=()
play lose-final02-gate-first --level Final02 --screenshot-every 2 &
pids+=($!)
play lose-final03-bomb --level Final03 --screenshot-every 2 &
pids+=($!)
play lose-final03-spikes --level Final03 --screenshot-every 2 &
pids+=($!)
play win-final01-to-03 --level Final01,Final02,Final03 --screenshot-every 10 &
pids+=($!)
for pid in "${pids[@]}"; do
  wait "$pid"
done

# Final02, the gate opened first: the hero walks into the lava (frame 116, the game-over screen comes at 126).
grep -q "^Level failed (BURNED)" "$out/lose-final02-gate-first.log"
shows lose-final02-gate-first 116 --region 180 715 45 40 301C10 40 0.6 # his head: charred, no skin left
lacks lose-final02-gate-first 116 --region 180 715 45 40 F0C8A0 30 0.1

# Final03, the bomb pin: the bomb bursts on the princess at frame 66; at 126 her dress is sooty.
grep -q "^Level failed (BLOWN_UP)" "$out/lose-final03-bomb.log"
princess_dress=(--region 425 800 30 40)
shows lose-final03-bomb 126 "${princess_dress[@]}" 984058 24 0.25
lacks lose-final03-bomb 126 "${princess_dress[@]}" F868A8 24 0.1
# The spikes pin instead: the hero falls, the princess stays pink (and frightened).
grep -q "^Level failed (SPIKED)" "$out/lose-final03-spikes.log"
shows lose-final03-spikes 106 "${princess_dress[@]}" F868A8 24 0.25

# Final03 won: at frame 1510 the hero's blue shirt stands right beside her pink dress, his arms round her.
shows win-final01-to-03 1510 --region 335 795 40 35 3888F8 30 0.5 --region 420 800 40 40 F868A8 24 0.35
lacks win-final01-to-03 1440 --region 335 795 40 35 3888F8 30 0.5
# Final01 won: the robber burns and the hero raises his hands (skin above his shoulder at frame 450).
shows win-final01-to-03 450 --region 112 755 24 24 F0C8A8 24 0.15
lacks win-final01-to-03 30 --region 112 755 24 24 F0C8A8 24 0.15
