#!/usr/bin/env bash
# Installs what is missing, builds the program and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh
vls_install_packages
vls_build

# The plain SQLite library must never be loaded beside SQLCipher.
bad=0
for bin in build/VLS/VLS $(find build/tests build/tools -maxdepth 2 -type f -perm -u+x 2>/dev/null); do
  if ldd "$bin" 2>/dev/null | grep -q 'libsqlite3\.so'; then
    echo "plain libsqlite3 linked into $bin" >&2
    bad=1
  fi
done
[ "$bad" -eq 0 ] || exit 1

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
mkdir -p build/artifacts
ctest --test-dir build --output-on-failure -j"$(vls_jobs)" --timeout 300
