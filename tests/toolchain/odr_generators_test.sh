#!/usr/bin/env bash
# Builds the project in odr/ with each generator, the link's inputs handed over in response
# files: the files that agree link, and a link that takes a member defining Record another way
# from the library, for a function it needs or as a whole library, fails with the name given and
# writes no executable.
#   odr_generators_test.sh <compiler> <cmake> <work folder>
set -uo pipefail
cxx=$1 cmake=$2 work=$3
probe=$(cd "$(dirname "${BASH_SOURCE[0]}")/odr" && pwd) || exit 1
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

# generator | build folder | file that holds the link command | settings for response files
while IFS='|' read -r generator folder command settings; do
  dir="$work/$folder" log="$work/$folder.log"
  read -r -a extra <<< "$settings"
  "$cmake" -S "$probe" -B "$dir" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" "${extra[@]}" > "$log" 2>&1 ||
    { cat "$log"; fail "configuring with $generator"; }
  grep -q -- ' @' "$dir/$command" || fail "$generator does not link through a response file"
  "$cmake" --build "$dir" --parallel 2 --target agree > "$log" 2>&1 ||
    { cat "$log"; fail "files that agree did not link with $generator"; }
  [ -x "$dir/agree" ] || fail "no executable from a link that passed with $generator"
  for target in clashing whole; do
    if "$cmake" --build "$dir" --parallel 2 --target "$target" > "$log" 2>&1; then
      fail "$target linked with $generator"
    fi
    cat "$log"
    grep -q "type .*Record.* violates the C++ One Definition Rule" "$log" ||
      fail "the failure of $target with $generator does not name Record"
    [ ! -e "$dir/$target" ] || fail "a failed check of $target with $generator still wrote the executable"
  done
done <<'CASES'
Ninja|ninja|CMakeFiles/rules.ninja|-DCMAKE_NINJA_FORCE_RESPONSE_FILE=ON
Unix Makefiles|make|CMakeFiles/clashing.dir/link.txt|-DCMAKE_CXX_USE_RESPONSE_FILE_FOR_OBJECTS=ON -DCMAKE_CXX_USE_RESPONSE_FILE_FOR_LIBRARIES=ON
CASES
echo "ok"
