#!/usr/bin/env bash
# outcome-replay-test.sh PINFLOW DIR REPLAY SUMMARY [--levels FILES | --level NAME] [EXPECT...]: plays REPLAY headless from empty
# saves and checks how each level it played ended:
#   - the summary line matches the extended regex SUMMARY;
#   - every level-complete or game-over screen comes after a "Game started" of its own: an end belongs to a level
#     that was played, never to one rebuilt since;
#   - every EXPECT holds: "N*REGEX" means exactly N log lines match REGEX; a plain REGEX must match a log line after
#     the line the previous plain REGEX matched, so that plain ones check an order.
set -euo pipefail
pinflow=$1 dir=$2 replay=$3 summary=$4
shift 4
levels=()
if [[ ${1:-} == --levels || ${1:-} == --level ]]; then
  levels=("$1" "$2")
  shift 2
fi
rm -rf "$dir" && mkdir -p "$dir"
log=$dir/log.txt
"$pinflow" --headless --replay "$replay" --summary --data-dir "$dir/saves" --log-file "$log" "${levels[@]}" \
  > "$dir/summary.txt" 2> "$dir/stderr.txt"
line=$(tail -1 "$dir/summary.txt")
echo "$line"
status=0
if ! grep -Eq -- "$summary" <<< "$line"; then
  echo "FAIL: the summary does not match $summary"
  status=1
fi
unplayed=$(awk '/^Game started$/ { started = 1 }
  /^Screen: (LevelCompleteScreen|GameOverScreen)$/ { if (!started) print NR ": " $0; started = 0 }' "$log")
if [[ -n $unplayed ]]; then
  echo "FAIL: an end screen came for a level that was not played since the last one:"
  echo "$unplayed"
  status=1
fi
after=0
for expect in "$@"; do
  if [[ $expect =~ ^([0-9]+)\*(.*)$ ]]; then
    count=$(grep -Ec -- "${BASH_REMATCH[2]}" "$log" || true)
    if [[ $count -ne ${BASH_REMATCH[1]} ]]; then
      echo "FAIL: $count log line(s) match ${BASH_REMATCH[2]}, expected ${BASH_REMATCH[1]}"
      status=1
    fi
    continue
  fi
  found=$(tail -n +$((after + 1)) "$log" | grep -En -m1 -- "$expect" | cut -d: -f1 || true)
  if [[ -z $found ]]; then
    echo "FAIL: no log line after line $after matches $expect"
    status=1
  else
    after=$((after + found))
  fi
done
if [[ $status -ne 0 ]]; then
  echo "--- log ($log), without the per-step lines:"
  grep -Ev '^(Drowning|Screenshot)' "$log" | head -200
fi
exit $status
