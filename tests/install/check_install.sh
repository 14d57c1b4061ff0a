#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks what a desktop
# needs of it: the program, a valid desktop entry that opens the file it is
# given, the icon at every size, valid AppStream data.
#   check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1"
app_id="$2"
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: ./test.sh installs it (desktop-file-utils, appstream)"
    exit 1
  fi
done
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() { echo "FAIL: $*"; status=1; }

[ -x "$prefix/bin/hekiken" ] || fail "bin/hekiken is not installed"
desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [ -s "$prefix/share/icons/hicolor/$size/apps/$app_id.png" ] || fail "no $size icon"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"

# desktop-file-validate prints hints (several main categories) and exits 0;
# errors and warnings fail.
if ! out="$(desktop-file-validate "$desktop" 2>&1)" || grep -qE ': (error|warning):' <<<"$out"; then
  fail "desktop-file-validate: $out"
fi
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "hekiken %f" ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = "$app_id" ] || fail "Icon is '$(key Icon)', not the installed icon's name"
[ "$(key Categories)" = "Utility;TextEditor;Development;" ] || fail "Categories is '$(key Categories)'"
for type in text/plain text/x-python text/x-python3 application/javascript text/javascript text/html \
            text/x-csrc text/x-chdr 'text/x-c++src' 'text/x-c++hdr'; do
  grep -q "^MimeType=\(.*;\)\?$type;" "$desktop" || fail "MimeType lacks $type"
done
for name in Name GenericName Comment; do
  # Japanese: at least one kana or kanji in the value.
  key "$name" | grep -qP '[\x{3040}-\x{30FF}\x{4E00}-\x{9FFF}]' || fail "$name is not Japanese: '$(key "$name")'"
done
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch the installed desktop entry"

# The installed program answers without a display.
version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/hekiken" --version)" \
  || fail "installed hekiken --version failed"
[[ "$version" == "hekiken "* ]] || fail "installed hekiken --version printed '$version'"

exit $status
