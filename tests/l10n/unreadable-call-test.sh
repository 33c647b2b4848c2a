#!/usr/bin/env bash
# A texts::Tr whose text lupdate cannot read (not a literal) fails the catalogue test and is named
# by its file and line, while lupdate itself passes over it without a word.
# Usage: unreadable-call-test.sh <source folder> <lupdate>
set -uo pipefail
src=$1
lupdate=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/data"
cat >"$work/src/data/Named.cpp" <<'CPP'
#include "data/Texts.h"

std::string Named(const char* which) {
    return texts::Tr("Named", "Kether") + texts::Translate("Named", which) +
           texts::Tr("Named",
                     which);
}
CPP
"$src/tests/l10n/catalogue-test.sh" "$work/src" "$lupdate" >"$work/out" 2>&1
status=$?
if [ "$status" -ne 1 ] || ! grep -q "data/Named.cpp:5: Tr() without a literal context and text" "$work/out"; then
  echo "the unreadable call was not caught (status $status):" >&2
  cat "$work/out" >&2
  exit 1
fi
grep -c "without a literal" "$work/out" | grep -qx 1 || { echo "a readable call was reported:" >&2; cat "$work/out" >&2; exit 1; }
echo "caught: $(grep "without a literal" "$work/out")"
