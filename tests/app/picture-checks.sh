# Checks on the pictures a headless run took, for the scripts that photograph a round. Expects $check (the image
# checker) and $out (where the run wrote "<replay>-<frame>.png").

# shows REPLAY FRAME CHECK...: the picture of that frame passes the image checker's checks.
shows() {
  local replay=$1 frame=$2
  shift 2
  "$check" "$out/$replay-$frame.png" 540 960 "$@"
}

# lacks REPLAY FRAME CHECK...: the picture fails them.
lacks() {
  ! shows "$@" > /dev/null 2>&1
}
