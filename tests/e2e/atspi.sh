#!/usr/bin/env bash
# End-to-end check of the question panel as a screen reader meets it: the real program in a copy
# of its run folder on its own virtual X display, its own D-Bus session bus and its own AT-SPI bus;
# atspi_question.py reads the panel through AT-SPI while xdotool starts a game and answers.
#   atspi.sh <run folder>
# Exits 77 (skipped) when a tool it needs is not installed (scripts/install-deps installs them).
set -euo pipefail

game=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
# Debian's own interpreter: pyatspi is a Debian package, and another python3 may come first in PATH.
python=/usr/bin/python3

skip() {
  echo "$*: skipped"
  exit 77
}
for tool in xvfb-run dbus-run-session dbus-send xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x "$launcher" ] || skip "$launcher is not installed (at-spi2-core)"
[ -x "$python" ] || skip "$python is not installed"
"$python" -c 'import pyatspi' 2>/dev/null || skip "$python cannot import pyatspi (python3-pyatspi)"

# Every bus and display of the run is its own: a fresh X server, and inside it a fresh session
# bus that ends with this script.
if [ "${MORVENIA_ATSPI_INNER:-}" != 1 ]; then
  export MORVENIA_ATSPI_INNER=1
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pid=""
launcher_pid=""
cleanup() {
  for p in "$pid" "$launcher_pid"; do
    if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
      kill "$p" 2>/dev/null || true
      wait "$p" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

# The buses' sockets and the program's runtime files stay in the temporary folder.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/game"
for entry in "$game"/*/; do
  cp -r "$entry" "$work/game/"
done

# The accessibility bus comes up before the program, so that the program finds it at once.
"$launcher" --launch-immediately >"$work/launcher.txt" 2>&1 &
launcher_pid=$!
a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do
  a11y_bus_up && break
  kill -0 "$launcher_pid" 2>/dev/null || fail "the AT-SPI bus launcher ended: $(cat "$work/launcher.txt")"
  sleep 0.1
done
a11y_bus_up || fail "the AT-SPI bus launcher did not take its name on the session bus"
# What a screen reader does when it starts: Qt exposes its objects only while this switch is on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
  fail "could not switch on org.a11y.Status IsEnabled"

cd "$work/game"
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
# shellcheck source=tests/e2e/start-game.sh
source "$here/start-game.sh"
start_game

if ! "$python" "$here/atspi_question.py" "$pid" "$window"; then
  echo "the program's error output:"
  cat "$work/stderr.txt"
  fail "the question panel did not read as it should"
fi

quit_game
echo "AT-SPI test passed"
