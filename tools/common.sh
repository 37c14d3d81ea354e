# Shared by run.sh and test.sh: install the missing Debian packages, configure and build.
# shellcheck shell=bash

VLS_PACKAGES=(cmake ninja-build make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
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

# vls_build [folder [extra cmake arguments...]]: configures and builds into the folder (build).
vls_build() {
  local dir="${1:-build}"
  shift || true
  export LANG=C.UTF-8
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(vls_jobs)"
}

# The build with AddressSanitizer and UndefinedBehaviorSanitizer, in a folder of its own. Any
# report stops the process with an error, so a finding fails its test.
vls_build_sanitized() {
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  vls_build build-asan "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
}

# The Debug build (-O0) with the C++ library's assertions (bounds of vectors, strings, optionals),
# in a folder of its own: what the compiler no longer inlines or folds away must be right too.
vls_build_debug() {
  vls_build build-debug -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS
}

vls_sanitizer_environment() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
}
