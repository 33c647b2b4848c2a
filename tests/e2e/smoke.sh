#!/usr/bin/env bash
# End-to-end smoke test: the real program in a copy of its run folder on a virtual X display.
# It finds the window, checks a screenshot (the falcon, the gold of the panel cartouche), clicks
# the falcon and a sphere, checks that the answer is shown, quits with Ctrl+Q and checks that
# the settings file was written.
#   smoke.sh <run folder> <folder for the screenshots>
# Exits 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

game=$(cd "$1" && pwd)
shots=$(mkdir -p "$2" && cd "$2" && pwd)

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
for tool in xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done

if [ "${MORVENIA_SMOKE_INNER:-}" != 1 ]; then
  export MORVENIA_SMOKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

for entry in "$game"/*/; do
  cp -r "$entry" "$work/"
done
# The game writes "winstate" at exit: without it in the file, its return shows the write.
sed -i '/^winstate=/d' "$work/daten/options.cfg"

fail() {
  echo "FAILED: $*"
  exit 1
}

# The share of the pixels of an area (client coordinates) for which an -fx test is true.
share() { # x y w h test
  convert "$shot" -crop "$3x$4+$((cx + $1))+$((cy + $2))" +repage -fx "$5" -format '%[fx:mean]' info:
}
at_least() { # value minimum
  awk -v v="$1" -v m="$2" 'BEGIN { exit !(v >= m) }'
}

cd "$work"
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
# shellcheck source=tests/e2e/start-game.sh
source "$here/start-game.sh"
start_game
sleep 1

eval "$(xdotool getwindowgeometry --shell "$window")"
# The client area (580 high) lies below the menu bar.
cx=$X
cy=$((Y + HEIGHT - 580))
echo "window $window at $X,$Y size ${WIDTH}x$HEIGHT, client origin $cx,$cy"

shot="$shots/smoke-start.png"
import -window root "$shot"
falcon=$(convert "$shot" -crop "84x104+$cx+$cy" +repage -colorspace gray -format '%[fx:standard_deviation]' info:)
at_least "$falcon" 0.05 || fail "the falcon area is uniform (deviation $falcon)"
gold=$(share 88 2 330 80 'r > 0.55 && g > 0.35 && b < 0.35')
at_least "$gold" 0.02 || fail "no cartouche gold in the question panel (share $gold)"
yellow_before=$(share 424 2 330 80 'r > 0.9 && g > 0.9 && b < 0.2')

xdotool mousemove --sync $((cx + 40)) $((cy + 50)) click 1
sleep 0.5
# Sphere 1 of the tree: the tree's box lies at 128,82, the sphere's centre at 140,25 in it.
xdotool mousemove --sync $((cx + 128 + 140)) $((cy + 82 + 25)) click 1
sleep 0.8

shot="$shots/smoke-answered.png"
import -window root "$shot"
yellow_after=$(share 424 2 330 80 'r > 0.9 && g > 0.9 && b < 0.2')
awk -v a="$yellow_after" -v b="$yellow_before" 'BEGIN { exit !(a > b + 0.005) }' ||
  fail "the result panel shows no answer (yellow share $yellow_before before, $yellow_after after)"

quit_game

grep -q '^winstate=0' "$work/daten/options.cfg" || fail "options.cfg was not written at exit"
echo "smoke test passed"
