#!/usr/bin/env bash
# Takes the README's pictures again, of the real editor under Xvfb:
#   docs/screenshot.png       a Python file in the dark theme
#   docs/screenshot-text.png  a text file in the text mode, 全角ハイライト on
# Needs a built tree (./run.sh or ./test.sh builds it) and the Debian
# packages xvfb, xdotool and imagemagick.
#   tools/make_screenshots.sh [DISPLAY]     an unused display, :99 by default
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
display="${1:-:99}"
hekiken="$top/build/hekiken"
[ -x "$hekiken" ] || { echo "no $hekiken: build the tree first (./run.sh)" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done

# The status bar shows the file's path: a short fixed one, the same every time.
work=/tmp/hekiken-screenshots
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
cp "$top"/tools/screenshots/* "$work/"

xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
for _ in $(seq 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

# Starts the editor on a file and waits for its window, then for the
# first paint of the text.
start() {
  "$hekiken" "$@" &
  app=$!
  window="$(xdotool search --sync --onlyvisible --name '碧硯綴帖' | head -n 1)"
  sleep 1.5
}
# Saves the editor's window (without a window manager: 1000 × 700 at 0,0).
shoot() {
  # The pointer away from the menu bar, so that no menu title is lit.
  xdotool mousemove --window "$window" 990 400
  sleep 0.5
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -strip "$top/docs/$1"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
}

start +1 "$work/kanji_counter.py"
shoot screenshot.png

start "$work/メモ.txt"
# 表示 opens with the pointer; its last two entries are the two marks.
xdotool mousemove --window "$window" 128 10 click 1
sleep 0.5
xdotool key Up Up Return
sleep 0.5
shoot screenshot-text.png
echo "made docs/screenshot.png and docs/screenshot-text.png"
