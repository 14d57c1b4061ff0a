#!/usr/bin/env bash
# Shared by run.sh and test.sh: install the Debian packages that are missing,
# then configure and build the tree in Release into build/.
#   setup.sh              Release build in build/
#   setup.sh --sanitize   AddressSanitizer and UndefinedBehaviorSanitizer
#                         build in build-sanitize/ (asserts on)
#   setup.sh --tests ...  also the tools only the tests use (test.sh)
set -euo pipefail

variant=""
with_test_tools=false
for argument in "$@"; do
  case "$argument" in
    --tests) with_test_tools=true ;;
    --sanitize) variant="$argument" ;;
    "") ;;
    *) echo "setup.sh: unknown option $argument" >&2; exit 2 ;;
  esac
done

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev libkf5syntaxhighlighting-dev libicu-dev qttranslations5-l10n
  fonts-dejavu-core fonts-ipafont-gothic
)
# The validators of the installed desktop entry and AppStream data.
TEST_PACKAGES=(desktop-file-utils appstream)

install_missing_packages() {
  local missing=() wanted=("${PACKAGES[@]}")
  $with_test_tools && wanted+=("${TEST_PACKAGES[@]}")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_tree() {
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  if [ "$variant" = "--sanitize" ]; then
    cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHEKIKEN_SANITIZE=ON
    cmake --build "$top/build-sanitize" -j "$(nproc)"
  else
    cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build "$top/build" -j "$(nproc)"
  fi
}

install_missing_packages
build_tree
