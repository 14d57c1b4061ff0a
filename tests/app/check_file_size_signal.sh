#!/usr/bin/env bash
# The running editor ignores SIGXFSZ, so that a save past the file size
# limit fails with a message instead of ending the editor.
#   check_file_size_signal.sh HEKIKEN
set -uo pipefail
hekiken="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
env HOME="$dir" QT_QPA_PLATFORM=offscreen "$hekiken" >/dev/null 2>&1 &
pid=$!
ignored=""
for _ in $(seq 100); do
  # After any restart (huge pages), once the window exists.
  sleep 0.1
  mask="$(sed -n 's/^SigIgn:\s*//p' "/proc/$pid/status" 2>/dev/null)"
  [ -n "$mask" ] || continue
  if (( (16#$mask >> 24) & 1 )); then ignored=yes; break; fi
done
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
if [ "$ignored" != yes ]; then
  echo "FAIL: the editor does not ignore SIGXFSZ (SigIgn: ${mask:-none})"
  exit 1
fi
