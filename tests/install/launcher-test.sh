#!/usr/bin/env bash
# The launcher (packaging/morvenia.in) and the player's copies of the shipped database and help
# text: what it copies, replaces and keeps, and when it hands the game a notice. The launcher runs
# from a temporary prefix with a fake shared folder and a fake game that records its working folder
# and MORVENIA_NOTICE, for a player whose home is a temporary folder. No root, no display.
#   launcher-test.sh <source folder>
set -euo pipefail
source_dir=$(realpath "$1")

# Paths with spaces: every variable of the launcher must be quoted.
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix="$work/pre fix"
share="$prefix/share/morvenia"
mkdir -p "$prefix/bin" "$prefix/libexec/morvenia" "$share/daten" "$share/Bauteile" "$share/sounds"

launcher="$prefix/bin/morvenia"
sed -e 's|@MORVENIA_SHARE_RELATIVE@|../share/morvenia|' \
    -e 's|@MORVENIA_PROGRAM_RELATIVE@|../libexec/morvenia/morvenia|' \
    -e 's|@MORVENIA_ART_FOLDERS@|Bauteile sounds|' \
    "$source_dir/packaging/morvenia.in" >"$launcher"
chmod +x "$launcher"
if grep -n '@[A-Z_]*@' "$launcher"; then
  echo "FAILED: the launcher has a placeholder this test does not fill"
  exit 1
fi

record="$work/record"
cat >"$prefix/libexec/morvenia/morvenia" <<'EOF'
#!/bin/sh
pwd >"$FAKE_RECORD.folder"
if [ -n "${MORVENIA_NOTICE+set}" ]; then
  printf '%s' "$MORVENIA_NOTICE" >"$FAKE_RECORD.notice"
else
  rm -f "$FAKE_RECORD.notice"
fi
EOF
chmod +x "$prefix/libexec/morvenia/morvenia"

# Three versions of the shipped database, two of the help text; the sums list has the notes of
# the real one above the sums of these.
printf 'db version 1\r\n' >"$work/db1"
printf 'db version 2\r\n' >"$work/db2"
printf 'db version 3\r\n' >"$work/db3"
printf 'help version 1\r\n' >"$work/help1"
printf 'help version 2\r\n' >"$work/help2"
printf 'level=1\r\n' >"$share/daten/options.cfg"
sums="$share/daten/shipped-data.sha256"
grep '^#' "$source_dir/packaging/shipped-data.sha256" >"$sums"
list_sum() { # file name
  printf '%s  %s\n' "$(sha256sum <"$1" | cut -d' ' -f1)" "$2" >>"$sums"
}
list_sum "$work/db1" vesh.db2
list_sum "$work/db2" vesh.db2
list_sum "$work/help1" help.txt
list_sum "$work/help2" help.txt
cp "$work/db2" "$share/daten/vesh.db2"
cp "$work/help2" "$share/daten/help.txt"
shipped_db=$(readlink -f "$share/daten/vesh.db2")

export HOME="$work/home dir"
unset XDG_DATA_HOME
export FAKE_RECORD="$record"
player="$HOME/.local/share/morvenia"

failures=0
fail() {
  echo "FAILED ($row): $*"
  failures=$((failures + 1))
}

start() {
  rm -f "$record.folder" "$record.notice"
  "$launcher" </dev/null || fail "the launcher ended with status $?"
  [ "$(cat "$record.folder" 2>/dev/null)" = "$(realpath "$player")" ] || fail "the game did not run in $player"
}

fresh_player() {
  chmod -R u+w "$HOME" 2>/dev/null || true
  rm -rf "$HOME"
  mkdir -p "$player/daten"
}

expect_notice() { # yes|no
  if [ "$1" = yes ]; then
    if [ ! -f "$record.notice" ]; then
      fail "no notice"
      return
    fi
    local text
    text=$(cat "$record.notice")
    [[ $text == *"$shipped_db"* && $text == *"$player/daten/vesh.db2 was kept"* ]] ||
      fail "the notice does not name the shipped and the kept file: $text"
  else
    [ ! -e "$record.notice" ] || fail "a notice where none belongs: $(cat "$record.notice")"
  fi
}

# What a start does to a player's file, each on a fresh player folder:
#   file  what the player has  after the start  notice
# "untouched" means the very same file, not a rewritten copy.
while read -r file has after notice; do
  row="$file, $has"
  fresh_player
  mine="$player/daten/$file"
  case $file in
    vesh.db2) earlier=$work/db1 current=$work/db2 ;;
    help.txt) earlier=$work/help1 current=$work/help2 ;;
  esac
  case $has in
    nothing) ;;
    earlier) cp "$earlier" "$mine" ;;
    current) cp "$current" "$mine" ;;
    edited) { cat "$earlier"; printf 'my own line\r\n'; } >"$mine" ;;
    empty) : >"$mine" ;;
    folder) mkdir "$mine" ;;
    link) ln -s "$earlier" "$mine" ;;
    dangling) ln -s "$work/nowhere" "$mine" ;;
  esac
  # A link is looked at, not followed: its own inode and type.
  before=$(stat -c '%i %F' "$mine" 2>/dev/null || true)
  rm -f "$work/before"
  [ -L "$mine" ] || [ ! -f "$mine" ] || cp "$mine" "$work/before"
  start
  case $after in
    current) cmp -s "$mine" "$current" && [ ! -L "$mine" ] || fail "not the current shipped file" ;;
    untouched)
      [ "$(stat -c '%i %F' "$mine" 2>/dev/null || true)" = "$before" ] || fail "replaced"
      [ ! -e "$work/before" ] || cmp -s "$mine" "$work/before" || fail "changed"
      ;;
  esac
  expect_notice "$notice"
  leftovers=$(find "$player/daten" -name '.*.??????')
  [ -z "$leftovers" ] || fail "temporary files left: $leftovers"
done <<'EOF'
vesh.db2 nothing   current   no
vesh.db2 earlier   current   no
vesh.db2 current   untouched no
vesh.db2 edited    untouched yes
vesh.db2 folder    untouched no
vesh.db2 link      untouched no
vesh.db2 dangling  untouched no
help.txt nothing   current   no
help.txt earlier   current   no
help.txt current   untouched no
help.txt edited    untouched no
EOF

# An edited database over starts and versions: told once per shipped version, kept byte for byte.
row="edited database over versions"
fresh_player
edited="$player/daten/vesh.db2"
printf 'my own database\r\n' >"$edited"
cp "$edited" "$work/edited"
printf 'level=2\r\n' >"$player/daten/options.cfg"
start
expect_notice yes
start
expect_notice no
# Whoever started the launcher cannot hand the game a notice of their own.
MORVENIA_NOTICE="not the launcher's" start
expect_notice no
cp "$work/db3" "$share/daten/vesh.db2"
list_sum "$work/db3" vesh.db2
start
expect_notice yes
start
expect_notice no
cmp -s "$edited" "$work/edited" || fail "the edited database changed"
grep -q '^level=2' "$player/daten/options.cfg" || fail "the settings were replaced"
[ -L "$player/Bauteile" ] && [ -d "$player/Bauteile/" ] || fail "the artwork is not linked"
cp "$work/db2" "$share/daten/vesh.db2"

# A folder the player cannot write: the copy of an earlier version stays and the game still
# starts, to say what is wrong. Root writes anyway, so this only runs as another user.
row="read-only folder"
if [ "$(id -u)" -ne 0 ]; then
  fresh_player
  cp "$work/db1" "$player/daten/vesh.db2"
  cp "$work/help2" "$player/daten/help.txt"
  cp "$share/daten/options.cfg" "$player/daten/"
  chmod a-w "$player/daten"
  start 2>/dev/null
  cmp -s "$player/daten/vesh.db2" "$work/db1" || fail "the file changed"
  chmod u+w "$player/daten"
else
  echo "skipped the read-only folder: root writes anyway"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the launcher copies, replaces and keeps the player's data as it should"
