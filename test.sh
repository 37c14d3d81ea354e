#!/usr/bin/env bash
# Installs what is missing, builds the program and runs every test.
#   ./test.sh             the build in build/ (what CI runs)
#   ./test.sh --sanitize  the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#                         in build-asan/
# VLS_JOBS limits the parallel jobs of the build and the tests.
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

dir=build
case "${1:-}" in
  "") ;;
  --sanitize) dir=build-asan ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

vls_install_packages
if [ "$dir" = build-asan ]; then
  vls_sanitizer_environment
  vls_build_sanitized
else
  vls_build
fi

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
