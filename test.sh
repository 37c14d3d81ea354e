#!/usr/bin/env bash
# Installs what is missing, builds the program and runs every test.
#   ./test.sh             the build in build/ (what CI runs)
#   ./test.sh --sanitize  the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#                         in build-asan/
#   ./test.sh --debug     the same tests in a Debug build with the C++ library's assertions, in
#                         build-debug/
# VLS_JOBS limits the parallel jobs of the build and the tests.
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

dir=build
case "${1:-}" in
  "") ;;
  --sanitize) dir=build-asan ;;
  --debug) dir=build-debug ;;
  *) echo "usage: $0 [--sanitize | --debug]" >&2; exit 2 ;;
esac

vls_install_packages
case "$dir" in
  build-asan) vls_sanitizer_environment; vls_build_sanitized ;;
  build-debug) vls_build_debug ;;
  *) vls_build ;;
esac

# The plain SQLite library must never be loaded beside SQLCipher.
bad=0
for bin in "$dir"/VLS/VLS $(find "$dir"/tests "$dir"/tools -maxdepth 2 -type f -perm -u+x 2>/dev/null); do
  if ldd "$bin" 2>/dev/null | grep -q 'libsqlite3\.so'; then
    echo "plain libsqlite3 linked into $bin" >&2
    bad=1
  fi
done
[ "$bad" -eq 0 ] || exit 1

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
mkdir -p "$dir"/artifacts
ctest --test-dir "$dir" --output-on-failure -j"$(vls_jobs)" --timeout 300
