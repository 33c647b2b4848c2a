#!/usr/bin/env bash
# Installs the game into a temporary prefix and starts it twice as a new user would, under Xvfb:
# the first start creates the user's folder, the window shows, a score and a setting survive the
# second start. Usage: install-smoke.sh <build folder>
set -euo pipefail
build=$(realpath "$1")
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 77; }

work=$(mktemp -d)
cleanup() { [ -n "${game:-}" ] && kill "$game" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
userdir="$HOME/.local/share/morvenia"
# The suite runs with the offscreen platform; this test needs the real window on the X server.
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy

for file in bin/morvenia share/applications/morvenia.desktop share/metainfo/io.github.morvenia.Morvenia.metainfo.xml \
            share/icons/hicolor/256x256/apps/morvenia.png share/morvenia/daten/vesh.db2 share/morvenia/Bauteile/Hintergrund.jpg \
            share/morvenia/daten/shipped-data.sha256 share/man/man6/morvenia.6.gz; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

# One start: wait for the window (a fresh machine may first build its font cache), take a
# screenshot, quit with Ctrl+Q. What the game prints is shown when a start fails.
# This machine's Xvfb now and then refuses a connection right after another client left, and Qt
# then ends the game at once ("could not connect to display"): only that start is tried again.
start_and_quit() {
  local shot=$1 attempt
  for attempt in 1 2 3; do
    run_once "$shot" && return 0
    grep -q "could not connect to display" "$work/game.log" || break
    echo "the X server refused the game (attempt $attempt); starting again"
    sleep 1
  done
  echo "what the game printed:"
  cat "$work/game.log"
  return 1
}

run_once() {
  local shot=$1
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$0/bin/morvenia" 2>"$2" & game=$!
    for i in $(seq 150); do
      wid=$(xdotool search --onlyvisible --name "Morvenia 2.5" 2>/dev/null | head -1) && [ -n "$wid" ] && break
      sleep 0.2
    done
    [ -n "$wid" ] || { echo "no window"; kill $game; exit 1; }
    sleep 1
    import -window root "$1"
    xdotool windowactivate --sync "$wid" key --clearmodifiers ctrl+q 2>/dev/null || xdotool key ctrl+q
    for i in $(seq 50); do kill -0 $game 2>/dev/null || exit 0; sleep 0.2; done
    echo "the game did not quit"; kill $game; exit 1
  ' "$prefix" "$shot" "$work/game.log"
}

start_and_quit "$work/first.png"
[ -f "$userdir/daten/options.cfg" ] || { echo "no options.cfg in $userdir"; exit 1; }
[ -L "$userdir/Bauteile" ] || { echo "artwork not linked"; exit 1; }
# The window shows: the screenshot is not one plain colour.
colours=$(convert "$work/first.png" -format %k info:)
[ "$colours" -gt 100 ] || { echo "the screenshot shows no window ($colours colours)"; exit 1; }

# What the player changes and wins stays from one start to the next.
printf 'L0G0C000T0R00=7=Tester\r\n' > "$userdir/daten/hiScore.txt"
sed -i 's/^level=.*/level=2\r/' "$userdir/daten/options.cfg"
start_and_quit "$work/second.png"
grep -q "L0G0C000T0R00=7=Tester" "$userdir/daten/hiScore.txt" || { echo "score lost"; exit 1; }
grep -q "^level=2" "$userdir/daten/options.cfg" || { echo "setting lost"; exit 1; }
echo "installed game started twice; settings and scores kept"
