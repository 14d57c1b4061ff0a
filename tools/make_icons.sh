#!/usr/bin/env bash
# Makes the icon pictures in desktop/icons again: the 16 × 16 one is the main
# window's own icon (the GIF kept in src/app/app_icon.cpp), the larger ones
# are drawn from hekiken.svg. Needs librsvg2-bin and imagemagick; the
# results are committed, so a build needs neither.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
icons="$top/desktop/icons"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

sed -n 's/^ *"\([A-Za-z0-9+\/=]*\)"[;]*$/\1/p' "$top/src/app/app_icon.cpp" | tr -d '\n' | base64 -d >"$scratch/icon.gif"
# -strip: no time stamps, so that an unchanged picture gives the same bytes.
convert "$scratch/icon.gif" -strip "PNG32:$icons/hekiken-16.png"
for size in 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$icons/hekiken.svg" -o "$scratch/$size.png"
  convert "$scratch/$size.png" -strip "PNG32:$icons/hekiken-$size.png"
done
