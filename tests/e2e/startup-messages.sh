#!/usr/bin/env bash
# End-to-end check of the messages a start can bring about the record of answers: the real program
# in a copy of its run folder on a virtual X display, with a record that cannot be used (a link to
# /dev/null, a folder, garbage) or a game folder it cannot write. Each message box is answered
# with Enter, as a player does; the game must then play on past the moment its first-frame work
# could run a second time, and end well with Ctrl+Q. Every case is started three times: the fault
# it guards against did not show at every start.
#   startup-messages.sh <run folder>
# Exits 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

game=$(cd "$1" && pwd)

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
command -v xdotool >/dev/null || { echo "xdotool is missing"; exit 1; }

if [ "${MORVENIA_MESSAGES_INNER:-}" != 1 ]; then
  export MORVENIA_MESSAGES_INNER=1
  # -ac: the game may run as an unprivileged user (the read-only folder case, see below).
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -ac" "$0" "$@"
fi

root=$(mktemp -d)
chmod 755 "$root"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
  fi
  chmod -R u+w "$root" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

fail() {
  echo "FAILED ($case): $*"
  [ -n "${work:-}" ] && [ -f "$work/stderr.txt" ] && { echo "what the game printed:"; cat "$work/stderr.txt"; }
  exit 1
}

export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
# shellcheck source=tests/e2e/start-game.sh
source "$here/start-game.sh"

# The superuser writes into any folder: the read-only case then runs the game as "nobody".
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  as_player=(runuser -u nobody -- env "DISPLAY=$DISPLAY" "QT_QPA_PLATFORM=$QT_QPA_PLATFORM"
    "SDL_AUDIODRIVER=$SDL_AUDIODRIVER" HOME="$root")
fi
# The player runs a copy of the program that it can reach: the build may lie in a folder only its
# owner may enter (a clone in a mktemp folder). So does the leak checker's suppressions file of a
# sanitizer build.
mkdir "$root/program"
cp "$game/morvenia" "$root/program/morvenia"
if [ "${#as_player[@]}" -gt 0 ] && [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$root/program/lsan.supp"
  as_player+=("LSAN_OPTIONS=${LSAN_OPTIONS//${BASH_REMATCH[1]}/$root/program/lsan.supp}")
fi
chmod -R a+rX "$root/program"

prepare() { # case folder
  local folder=$2
  mkdir -p "$folder"
  for entry in "$game"/*/; do
    cp -r "$entry" "$folder/"
  done
  case "$1" in
  link-to-dev-null) ln -s /dev/null "$folder/daten/progress.db" ;;
  folder) mkdir "$folder/daten/progress.db" ;;
  garbage) head -c 8192 /dev/urandom >"$folder/daten/progress.db" ;;
  read-only-folder) ;;
  *) fail "unknown case" ;;
  esac
  if [ "$1" = read-only-folder ]; then
    chmod -R a+rX "$folder"
    chmod a-w "$folder" "$folder/daten"
  fi
}

# Answers every message box ("Tree", the game's title) with Enter until the main window shows and
# no box has come for three seconds (past the one second after which the work of the first frame
# would run without a frame); sets $window and $boxes, how many boxes there were.
answer_boxes() {
  local quiet=0 box
  boxes=0
  window=""
  while [ "$quiet" -lt 30 ]; do
    kill -0 "$pid" 2>/dev/null || return 1
    box=$(xdotool search --onlyvisible --name '^Tree$' 2>/dev/null | head -1 || true)
    if [ -n "$box" ]; then
      boxes=$((boxes + 1))
      [ "$boxes" -le 5 ] || return 1
      xdotool windowfocus --sync "$box" key --clearmodifiers Return 2>/dev/null || true
      quiet=0
      sleep 0.3
      continue
    fi
    [ -n "$window" ] || window=$(xdotool search --onlyvisible --name "Morvenia 2.5" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && quiet=$((quiet + 1))
    sleep 0.1
  done
}

for case in link-to-dev-null folder garbage read-only-folder; do
  for run in 1 2 3; do
    work="$root/$case-$run"
    prepare "$case" "$work"
    cd "$work"
    command=("$game/morvenia")
    [ "$case" = read-only-folder ] && command=("${as_player[@]}" "$root/program/morvenia")
    # This machine's Xvfb now and then refuses a connection, and Qt then ends the program at once:
    # only that start is tried again.
    for attempt in 1 2 3; do
      "${command[@]}" >"$work/stdout.txt" 2>"$work/stderr.txt" &
      pid=$!
      answer_boxes && break
      status=0
      wait "$pid" || status=$?
      pid=""
      grep -q "could not connect to display" "$work/stderr.txt" && [ "$attempt" -lt 3 ] && continue
      fail "the game ended at start (status $status) or kept showing messages"
    done
    [ "$boxes" -ge 1 ] || fail "no message was shown"
    kill -0 "$pid" 2>/dev/null || fail "the game ended after its messages"
    quit_game
    case $case in
    garbage) ls daten/progress.db.broken-* >/dev/null 2>&1 || fail "the garbage was not kept aside" ;;
    link-to-dev-null) [ -L daten/progress.db ] || fail "the link was replaced" ;;
    esac
    echo "$case, start $run: $boxes message(s), played on, ended well"
    cd "$root"
  done
done
echo "start-up messages test passed"
