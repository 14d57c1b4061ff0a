#!/usr/bin/env bash
# Measures the editor beside FeatherPad and Geany on the benchmark's 5 MB
# Python file, as a user's machine sees it (Xvfb, real keys), and prints the
# table of the measuring script. The peers are not part of the project's
# set-up: install them on the measuring machine (Debian: featherpad geany
# xvfb xdotool dbus).
#   tools/measure_peers.sh [RUNS] [LINE]
# MEASURE_EDITORS may name the measuring script (default: the workplace's
# ../shared/perf/measure_editors.py beside the checkout).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
line="${2:-72500}"
script="${MEASURE_EDITORS:-../shared/perf/measure_editors.py}"
[ -x build/hekiken ] && [ -x build/bench/hekiken-bench ] || ./tools/setup.sh
for tool in featherpad geany Xvfb xdotool dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (install it to measure)" >&2; exit 2; }
done
[ -f "$script" ] || { echo "missing: $script (set MEASURE_EDITORS)" >&2; exit 2; }

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
QT_QPA_PLATFORM=offscreen build/bench/hekiken-bench --write-corpus "$corpus" >/dev/null
file="$corpus/python_145k.py"

echo "commit $(git rev-parse --short HEAD), $(date -u +%Y-%m-%d), $(nproc) cores, line $line of $(wc -l <"$file") ($(du -h "$file" | cut -f1))"
python3 "$script" --featherpad-colour-all --line "$line" --runs "$runs" --file "$file" \
  "build/hekiken +{line} {file}" "featherpad +{line} {file}" "geany --line={line} {file}"
