#!/usr/bin/env bash
# The list of shipped data sums (packaging/shipped-data.sha256) holds the sums of the database and
# the help text as they are now, in the form the launcher looks them up in. Without the current sum
# the next version of the game would take the current files for a player's own, and keep them.
#   shipped-sums-test.sh <source folder>
set -euo pipefail
source_dir=$(realpath "$1")
list="$source_dir/packaging/shipped-data.sha256"
status=0

# The launcher matches whole lines "<sum>  <name>": a line in another form matches nothing.
malformed=$(grep -nvE '^(#.*)?$' "$list" | grep -vE '^[0-9]+:[0-9a-f]{64}  (vesh\.db2|help\.txt)$' || true)
if [ -n "$malformed" ]; then
  echo "FAILED: lines of $list that are neither a note nor \"<sum>  vesh.db2|help.txt\":"
  echo "$malformed"
  status=1
fi

for file in vesh.db2 help.txt; do
  line="$(sha256sum <"$source_dir/assets/daten/$file" | cut -d' ' -f1)  $file"
  if ! grep -qxF -e "$line" "$list"; then
    echo "FAILED: assets/daten/$file is a version the list does not know: add this line to $list"
    echo "$line"
    status=1
  fi
done
[ "$status" -ne 0 ] || echo "the list knows the shipped database and help text"
exit "$status"
