# shellcheck shell=bash
# shellcheck disable=SC2154 # game and work are the caller's
# Shared by the end-to-end tests: starts the real program and waits for its window, and quits
# it with Ctrl+Q. Sourced; the caller sets $game (the run folder), $work (a temporary folder)
# and fail(), and gets $pid and $window.

# Starts the program and waits for its window. This machine's Xvfb now and then refuses a
# connection, and Qt then ends the program at once ("could not connect to display"): only that
# start is tried again, up to three times.
start_game() {
  local attempt
  for attempt in 1 2 3; do
    # Without a session bus the bus library would fork a launcher from the starting game; under
    # the sanitizer that fork can hang the start. A disabled bus fails at once instead.
    DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}" \
      "$game/morvenia" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    pid=$!
    window=""
    for _ in $(seq 100); do
      window=$(xdotool search --onlyvisible --name "Morvenia 2.5" 2>/dev/null | head -1 || true)
      [ -n "$window" ] && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "no window \"Morvenia 2.5\" appeared"
    grep -q "could not connect to display" "$work/stderr.txt" ||
      fail "the program ended at start: $(cat "$work/stderr.txt")"
    echo "the X server refused the program (attempt $attempt); starting again"
    sleep 1
  done
  fail "the program ended at start: $(cat "$work/stderr.txt")"
}

# Quits with Ctrl+Q and checks that the program ended, and ended well.
quit_game() {
  xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after Ctrl+Q"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/stderr.txt")"
}
