#!/usr/bin/env bash
# Install what is missing, build, and start the editor.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
exec ./build/hekiken "$@"
