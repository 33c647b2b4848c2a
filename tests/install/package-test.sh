#!/usr/bin/env bash
# Installs the Debian package with apt, starts the installed game from the PATH as an ordinary user
# under Xvfb, plays one answer and quits, checks the player's folder, removes the package and
# checks that the player's folder stays. The machine is left as it was found: the package is
# removed even when a step fails.
#   package-test.sh <package file> [--from-suite]
# Needs root and apt-get (and Debian's mirror for any dependency not yet installed); skips (77)
# without them. With --from-suite (the CTest run) it also skips when the package is missing or
# older than the sources: the suite runs before CI builds the package, and CI runs this script
# itself right after building it, where a missing or stale package is a failure.
set -euo pipefail

deb=$(realpath -m "$1")
from_suite=false
[ "${2:-}" = --from-suite ] && from_suite=true
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

skip() {
  echo "skipped: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}
# What the suite cannot do here skips there; run directly, the test must run.
cannot() {
  if $from_suite; then skip "$*"; else fail "$*"; fi
}

[ "$(id -u)" -eq 0 ] || skip "installing the package needs root"
command -v apt-get >/dev/null || skip "apt-get is missing: not a Debian system"
command -v xvfb-run >/dev/null || skip "xvfb-run is missing"
for tool in xdotool import convert runuser timeout flock dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

[ -f "$deb" ] || cannot "there is no package $deb: scripts/package builds it (CI runs this test after it)"
# The inputs of the package are everything but the tests, benchmarks, notes and build folders.
newer=$(find "$source_dir" \( -path "$source_dir/.*" -o -path "$source_dir/build*" -o -path "$source_dir/tests" \
  -o -path "$source_dir/bench" -o -name '*.md' \) -prune -o -type f -newer "$deb" -print -quit)
[ -z "$newer" ] || cannot "the package $deb is older than $newer: run scripts/package again"

# One run at a time on a machine: the package is installed system-wide.
exec 9>/run/lock/morvenia-package-test
flock -w 300 9 || fail "another package test still runs after 5 minutes"
if dpkg-query -W -f='${Status}' morvenia 2>/dev/null | grep -q 'install ok installed'; then
  cannot "morvenia is already installed here: this test would replace and remove it"
fi

# The player: "nobody", with a home of its own for this test and the PATH Debian gives ordinary
# users (the game's launcher lives in /usr/games).
player=nobody
id "$player" >/dev/null 2>&1 || fail "there is no user $player"
work=$(mktemp -d)
chmod 711 "$work"
home="$work/home"
mkdir -p "$home/.runtime"
chmod 700 "$home/.runtime"
chown -R "$player": "$home"
userdir="$home/.local/share/morvenia"
installed=false

cleanup() {
  if $installed && dpkg-query -W -f='${Status}' morvenia 2>/dev/null | grep -q 'install ok installed'; then
    echo "removing the package"
    timeout 300 apt-get remove -y -qq -o DPkg::Lock::Timeout=120 morvenia >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

as_player() {
  timeout -k 10 180 runuser -u "$player" -- env -i HOME="$home" USER="$player" LOGNAME="$player" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$home/.runtime" SDL_AUDIODRIVER=dummy "$@"
}

echo "installing $deb"
installed=true
export DEBIAN_FRONTEND=noninteractive
timeout 600 apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install failed"; }
[ -f /usr/share/man/man6/morvenia.6.gz ] || fail "the manual page is not installed"

version=$(dpkg-deb -f "$deb" Version)
[ "$(as_player sh -c 'command -v morvenia')" = /usr/games/morvenia ] || fail "morvenia is not /usr/games/morvenia on the PATH"
[ "$(as_player morvenia --version)" = "morvenia $version" ] || fail "morvenia --version does not say \"morvenia $version\""
[ ! -e "$userdir" ] || fail "morvenia --version created the player's folder"

# The game, as the player: the window shows with its artwork, the falcon starts a game, a click on
# sphere 1 answers (the result panel shows the item), Ctrl+Q quits and writes the settings.
# Coordinates as in tests/e2e/smoke.sh.
play='
set -u
userdir=$1
fail() { echo "FAILED: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }
share() { # x y w h test: the share of the pixels of a client area for which the test holds
  convert "$shot" -crop "$3x$4+$((cx + $1))+$((cy + $2))" +repage -fx "$5" -format "%[fx:mean]" info:
}
# The X server now and then refuses a connection and Qt ends the game at once ("could not connect
# to display"): only that start is tried again, up to three times.
window=""
for attempt in 1 2 3; do
  morvenia >"$HOME/game.log" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "Morvenia 2.5" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null && fail "no window \"Morvenia 2.5\" within 30 seconds"
  grep -q "could not connect to display" "$HOME/game.log" || fail "the game ended at start: $(cat "$HOME/game.log")"
  echo "the X server refused the game (attempt $attempt); starting again"
  sleep 1
done
[ -n "$window" ] || fail "the game ended at start: $(cat "$HOME/game.log")"
sleep 1
settings="$userdir/daten/options.cfg"
[ -f "$settings" ] || fail "the launcher put no options.cfg into $userdir"
before=$(stat -c "%i %y" "$settings")

eval "$(xdotool getwindowgeometry --shell "$window")"
cx=$X
cy=$((Y + HEIGHT - 580))
shot=$HOME/start.png
import -window root "$shot"
[ "$(convert "$shot" -format %k info:)" -gt 100 ] || fail "the screenshot shows no window"
yellow_before=$(share 424 2 330 80 "r > 0.9 && g > 0.9 && b < 0.2")
xdotool mousemove --sync $((cx + 40)) $((cy + 50)) click 1
sleep 0.5
xdotool mousemove --sync $((cx + 128 + 140)) $((cy + 82 + 25)) click 1
sleep 0.8
shot=$HOME/answered.png
import -window root "$shot"
yellow_after=$(share 424 2 330 80 "r > 0.9 && g > 0.9 && b < 0.2")
awk -v a="$yellow_after" -v b="$yellow_before" "BEGIN { exit !(a > b + 0.005) }" ||
  fail "the result panel shows no answer (yellow share $yellow_before before, $yellow_after after)"

xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end within 10 seconds of Ctrl+Q"
wait "$pid" || { status=$?; pid=""; fail "the game ended with status $status: $(cat "$HOME/game.log")"; }
[ -f "$settings" ] || fail "options.cfg is gone after the game"
[ "$(stat -c "%i %y" "$settings")" != "$before" ] || fail "the game did not write options.cfg when it ended"
grep -q "^winstate=" "$settings" || fail "options.cfg lacks the settings the game writes"
echo "played one answer and quit"
'
echo "playing as $player"
as_player xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$play" play "$userdir" ||
  fail "the installed game did not play (exit $?)"

echo "removing the package"
timeout 300 apt-get remove -y -qq -o DPkg::Lock::Timeout=120 morvenia >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get remove failed"; }
installed=false
[ ! -e /usr/games/morvenia ] || fail "/usr/games/morvenia is still there after the package was removed"
[ -f "$userdir/daten/options.cfg" ] || fail "removing the package took the player's folder"
echo "package installed, played, removed; the player's folder stays"
