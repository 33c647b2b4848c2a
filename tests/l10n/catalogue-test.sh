#!/usr/bin/env bash
# Runs lupdate over the game's sources into a fresh catalogue and checks that
#   - lupdate reports no warning (a tr() it cannot read, a class without Q_OBJECT...),
#   - every text of expected-texts.txt is in the catalogue as a source text, exactly.
# Usage: catalogue-test.sh <source folder> <lupdate>
set -euo pipefail
src=$1
lupdate=${2:-}
if [ -z "$lupdate" ] || [ ! -x "$lupdate" ]; then
  echo "lupdate not found (Debian package qt6-l10n-tools; scripts/install-deps installs it)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dirs=()
for d in app data display engine help learning platform review scores sound tree; do
  [ -d "$src/$d" ] && dirs+=("$src/$d")
done

# lupdate prints its progress on stdout and its warnings on stderr.
"$lupdate" -extensions cpp,h -I "$src" -locations none -no-obsolete "${dirs[@]}" -ts "$work/morvenia.ts" \
  >"$work/out" 2>"$work/err" || { cat "$work/out" "$work/err" >&2; exit 1; }
if [ -s "$work/err" ]; then
  echo "lupdate warned:" >&2
  cat "$work/err" >&2
  exit 1
fi
[ -s "$work/morvenia.ts" ] || { echo "lupdate wrote no catalogue" >&2; exit 1; }

# The source texts of the catalogue, one per line, with XML's escapes undone.
python3 - "$work/morvenia.ts" >"$work/sources" <<'PY'
import sys
import xml.etree.ElementTree as ET
for message in ET.parse(sys.argv[1]).getroot().iter("message"):
    source = message.find("source")
    if source is not None and source.text:
        print(source.text.replace("\n", "\\n"))
PY

missing=0
while IFS= read -r text || [ -n "$text" ]; do
  case "$text" in '' | '#'*) continue ;; esac
  # A text in the list is quoted so that its spaces at either end count.
  text=${text#\"}
  text=${text%\"}
  if ! grep -qxF -- "$text" "$work/sources"; then
    echo "not in the catalogue: \"$text\"" >&2
    missing=$((missing + 1))
  fi
done <"$(dirname "$0")/expected-texts.txt"
[ "$missing" -eq 0 ] || exit 1
echo "catalogue: $(wc -l <"$work/sources") texts, no warnings"
