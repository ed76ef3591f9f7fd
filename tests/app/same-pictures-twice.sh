#!/usr/bin/env bash
# same-pictures-twice.sh PINFLOW DIR [ARGS...]: takes headless screenshots of one run (ARGS go to pinflow) twice
# with the draw cache and once without, and requires the same bytes in every picture of the three.
set -euo pipefail
pinflow=$1 dir=$2
shift 2
rm -rf "$dir" && mkdir -p "$dir"
for run in cached1 cached2 fresh; do
  extra=()
  [[ $run == fresh ]] && extra=(--no-draw-cache)
  mkdir -p "$dir/$run"
  "$pinflow" --headless --seed 7 --data-dir "$dir/saves-$run" --screenshot "$dir/$run/f-%d.png" "$@" "${extra[@]}" \
    > "$dir/$run.log" 2>&1 || { cat "$dir/$run.log" >&2; exit 1; }
done
count=$(find "$dir/cached1" -name '*.png' | wc -l)
if (( count < 10 )); then
  echo "only $count pictures were taken" >&2
  exit 1
fi
status=0
for picture in "$dir"/cached1/*.png; do
  name=$(basename "$picture")
  for other in cached2 fresh; do
    if ! cmp -s "$picture" "$dir/$other/$name"; then
      echo "$name differs between cached1 and $other" >&2
      status=1
    fi
  done
done
exit $status
