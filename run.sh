#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from its folder (build/VLS).
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh
vls_install_packages
vls_build
exec build/VLS/VLS "$@"
