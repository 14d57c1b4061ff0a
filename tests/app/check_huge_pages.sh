#!/usr/bin/env bash
# The running editor has glibc's huge page tunable exactly when the system
# gives huge pages only on request, and the user's own choice is left alone;
# it restarts in place (the same process, under its own name rather than
# "exe"). (glibc may rewrite the variable
# in place as it reads it, so a list of other tunables is checked by the
# unit test instead.)
#   check_huge_pages.sh HEKIKEN
set -uo pipefail
hekiken="$1"
status=0
fail() { echo "FAIL: $*"; status=1; }
mode="$(cat /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null || true)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
echo 'print(1)' >"$dir/a.py"

# The GLIBC_TUNABLES of the editor started with $1 ("<unset>": without),
# once it is what $2 says or ten seconds have passed; read no sooner than a
# second after the start, when any restart is long done.
running_tunables() {
  local pid found="" name want_name
  if [ "$1" = "<unset>" ]; then
    env -u GLIBC_TUNABLES HOME="$dir" QT_QPA_PLATFORM=offscreen "$hekiken" "$dir/a.py" >/dev/null 2>&1 &
  else
    env GLIBC_TUNABLES="$1" HOME="$dir" QT_QPA_PLATFORM=offscreen "$hekiken" "$dir/a.py" >/dev/null 2>&1 &
  fi
  pid=$!
  sleep 1
  for _ in $(seq 90); do
    found="$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | sed -n 's/^GLIBC_TUNABLES=//p')"
    [ "${found:-<unset>}" = "$2" ] && break
    sleep 0.1
  done
  name="$(cat "/proc/$pid/comm" 2>/dev/null)"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  # The system keeps the first 15 bytes of the name.
  want_name="$(basename "$(readlink -f "$hekiken")")"
  [ "$name" = "${want_name:0:15}" ] || echo "FAIL: the process is named '$name'" >&2
  echo "${found:-<unset>}"
}

if [[ "$mode" == *"[madvise]"* ]]; then
  want='glibc.malloc.hugetlb=1'
else
  want='<unset>'
fi
got="$(running_tunables '<unset>' "$want" 2>"$dir/names")"
grep -q FAIL "$dir/names" && fail "$(sed "s/^FAIL: //" "$dir/names")"
[ "$got" = "$want" ] || fail "unset: the editor ran with '$got', not '$want' (system mode: $mode)"
got="$(running_tunables 'glibc.malloc.hugetlb=0' 'glibc.malloc.hugetlb=0')"
[ "$got" = 'glibc.malloc.hugetlb=0' ] || fail "the user's own choice became '$got'"
exit $status
