#!/usr/bin/env bash
# Times the game's start-up to its first complete frame beside a bare Qt window with a menu bar,
# offscreen and under Xvfb, with hyperfine; then the peak memory of each (the median of 10 runs,
# offscreen) and the intro's first and later ticks.
# Usage: bench/startup-compare.sh [build folder]
set -euo pipefail
build=$(realpath "${1:-build}")
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 1; }
cmake --build "$build" --target startup_game startup_bare_qt startup_intro morvenia_assets morvenia_game_data \
  >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game/." "$work/"
cd "$work"
export SDL_AUDIODRIVER=dummy

echo "== offscreen"
QT_QPA_PLATFORM=offscreen hyperfine -N --warmup 3 --runs 30 \
  "$build/bench/startup_bare_qt" "$build/bench/startup_game"

echo "== Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" hyperfine -N --warmup 3 --runs 30 \
  "$build/bench/startup_bare_qt" "$build/bench/startup_game"

# The largest resident set a run reached, in MB: the median of 10 runs.
peak() {
  for _ in $(seq 10); do
    QT_QPA_PLATFORM=offscreen /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -1
  done | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1024 }'
}
echo "== peak memory (offscreen, median of 10 runs)"
bare=$(peak "$build/bench/startup_bare_qt")
game=$(peak "$build/bench/startup_game")
echo "bare Qt window: $bare MB; game: $game MB; ratio $(awk -v g="$game" -v b="$bare" 'BEGIN { printf "%.2f", g / b }')"

echo "== intro (offscreen)"
QT_QPA_PLATFORM=offscreen "$build/bench/startup_intro" 2>/dev/null
