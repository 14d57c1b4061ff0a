#!/usr/bin/env bash
# Install what is missing, build, and run the whole test suite headless.
#   ./test.sh              the Release build
#   ./test.sh --sanitize   the suite under AddressSanitizer and
#                          UndefinedBehaviorSanitizer (build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")"
variant="${1:-}"
./tools/setup.sh --tests "$variant"
export QT_QPA_PLATFORM=offscreen
if [ "$variant" = "--sanitize" ]; then
  # Any report fails the test that caused it. Qt and fontconfig keep caches
  # for the process's life, which LeakSanitizer would call leaks.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cd build-sanitize
else
  cd build
fi
ctest --output-on-failure -j "$(nproc)"
