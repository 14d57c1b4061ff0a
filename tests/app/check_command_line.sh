#!/usr/bin/env bash
# The program's command line as a shell runs it, with no display at all:
# help and version print and succeed, wrong use says why and fails with 2,
# and nothing of it opens a window.
#   check_command_line.sh HEKIKEN
set -uo pipefail
hekiken="$1"
status=0
fail() { echo "FAIL: $*"; status=1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$hekiken" "$@"; }

out="$(run --help)"; rc=$?
[ $rc -eq 0 ] || fail "--help exited $rc"
grep -q '^使い方: hekiken' <<<"$out" || fail "--help printed: $out"
# After --, "--version" is a file name, and two files are one too many.
run -- --version --help >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "-- --version --help exited $rc"
out="$(run --version)"; rc=$?
[ $rc -eq 0 ] && [[ "$out" =~ ^hekiken\ \(碧硯綴帖\)\ [0-9.]+$ ]] || fail "--version exited $rc, printed: $out"

# Wrong use: the message on stderr, nothing on stdout, exit status 2.
check_refused() {
  local expected="$1"; shift
  local out err rc
  err="$( { out="$(run "$@")"; } 2>&1 )"; rc=$?
  out="$(run "$@" 2>/dev/null)"
  [ $rc -eq 2 ] || fail "$* exited $rc"
  [ -z "$out" ] || fail "$* printed on stdout: $out"
  grep -qF "hekiken: $expected" <<<"$err" || fail "$*: stderr was: $err"
  grep -qF 'hekiken --help' <<<"$err" || fail "$*: no hint at --help"
}
check_refused '不明なオプションです: --nonsense' --nonsense
check_refused '開けるファイルは一つだけです' a.py b.py
check_refused '行番号を指定するときはファイルも指定してください。' +12
check_refused '行番号として読めません: +x' +x a.py
exit $status
