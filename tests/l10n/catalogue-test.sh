#!/usr/bin/env bash
# Runs lupdate over the game's sources into a fresh catalogue and checks that
#   - lupdate reports no warning (a tr() it cannot read, a class without Q_OBJECT...), and no
#     texts::Tr or texts::TrNoop has a context or text other than a literal,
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

# The Qt-free layers' texts go through texts::Tr and texts::TrNoop (data/Texts.h), which lupdate
# reads as translate() and QT_TRANSLATE_NOOP.
aliases=translate+=Tr,QT_TRANSLATE_NOOP+=TrNoop

# lupdate passes over a call whose context or text is not a literal without a word, so such a
# call is reported here as lupdate's own warnings are.
python3 - "${dirs[@]}" >"$work/unread" <<'PY'
import pathlib, re, sys
call = re.compile(r'\b(Tr|TrNoop)\s*\(')
literal = r'"(?:[^"\\\n]|\\.)*"'
readable = re.compile(r'\(\s*' + literal + r'\s*,\s*' + literal)
for folder in sys.argv[1:]:
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.suffix not in (".cpp", ".h") or path.name == "Texts.h":
            continue
        text = path.read_text(encoding="utf-8")
        for found in call.finditer(text):
            if not readable.match(text, found.end() - 1):
                line = text.count("\n", 0, found.start()) + 1
                print(f"{path}:{line}: {found.group(1)}() without a literal context and text")
PY
if [ -s "$work/unread" ]; then
  echo "lupdate cannot read:" >&2
  cat "$work/unread" >&2
  exit 1
fi

# lupdate prints its progress on stdout and its warnings on stderr.
"$lupdate" -extensions cpp,h -I "$src" -tr-function-alias "$aliases" -locations none -no-obsolete "${dirs[@]}" \
  -ts "$work/morvenia.ts" \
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
