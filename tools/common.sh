# Shared by run.sh and test.sh: install the missing Debian packages, configure and build.
# shellcheck shell=bash

VLS_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libsqlcipher-dev libsodium-dev qt6-translations-l10n fonts-dejavu-core
  xvfb xauth poppler-utils imagemagick python3 valgrind)

vls_install_packages() {
  local missing=()
  for p in "${VLS_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Parallel jobs of the build and the tests: every core unless VLS_JOBS says otherwise.
vls_jobs() { echo "${VLS_JOBS:-$(nproc)}"; }

vls_build() {
  export LANG=C.UTF-8
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(vls_jobs)"
}
