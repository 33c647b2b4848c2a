#!/usr/bin/env bash
# The longest hold of the window's thread at start-up with a year's record of a million answers,
# offscreen: twice with the record in the disk cache and, where this runs as root, twice with the
# cache dropped first (the record then comes from the disk as after a reboot).
# Usage: bench/startup-stalls.sh [build folder] [answers]
set -euo pipefail
build=$(realpath "${1:-build}")
answers=${2:-1000000}
cmake --build "$build" --target startup_stalls year_record morvenia_assets morvenia_game_data >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game/." "$work/"
cd "$work"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
"$build/bench/year_record" "$answers"
ls -l daten/progress.db

for run in 1 2; do
  echo "== warm cache, run $run"
  "$build/bench/startup_stalls" 2>/dev/null
done
if [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/drop_caches ]; then
  for run in 1 2; do
    echo "== cold cache, run $run"
    sync
    echo 3 >/proc/sys/vm/drop_caches
    "$build/bench/startup_stalls" 2>/dev/null
  done
fi
