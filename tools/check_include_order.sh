#!/usr/bin/env bash
# Fails when a source folder includes a folder above it, or when TextEditor's
# members are defined outside app/. Lowest first; app/ sits on top.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
order=(text colour highlight files view editing search dialogs app)
rank_of() {
  local i
  for i in "${!order[@]}"; do
    [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo "unknown folder: $1" >&2
  return 1
}
status=0
for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  own="$(rank_of "$folder")"
  while IFS=: read -r file line include; do
    target="$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$include")"
    if [ "$(rank_of "$target")" -gt "$own" ]; then
      echo "$file:$line: $folder/ includes $target/, which sits above it"
      status=1
    fi
  done < <(grep -rnE '^#include "[a-z_]+/' "$dir" || true)
  if [ "$folder" != app ] && grep -rnE '\bTextEditor::' "$dir"; then
    echo "$folder/ defines TextEditor members; they belong in app/"
    status=1
  fi
done
exit "$status"
