#!/usr/bin/env bash
# Links, through the launcher, objects built as the project builds its own: files that agree on
# a shared type and global link; a file that defines the type with other members, or declares
# the global with another type, fails the link with the name given, and writes no executable.
#   odr_check_test.sh <compiler> <launcher> <work folder>
set -uo pipefail
cxx=$1 launcher=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > record.h <<'SRC'
struct Record { long long id = 0; double value = 0; };
extern int level;
SRC
cat > a.cpp <<'SRC'
#include "record.h"
int level = 1;
double sum(const Record& r) { return r.value + double(r.id) + level; }
SRC
cat > b.cpp <<'SRC'
#include "record.h"
double sum(const Record& r);
int main() { Record r; r.id = 2; return int(sum(r)); }
SRC
cat > type_clash.cpp <<'SRC'
struct Record { char kind = 0; };
char kindOf(const Record& r) { return r.kind; }
SRC
cat > global_clash.cpp <<'SRC'
extern double level;
double readLevel() { return level; }
SRC

for f in a b type_clash global_clash; do
  "$cxx" -O0 -flto=auto -ffat-lto-objects -c "$f.cpp" -o "$f.o" || fail "compiling $f.cpp"
done

"$launcher" "$cxx" -fno-lto a.o b.o -o same > same.log 2>&1 || { cat same.log; fail "files that agree did not link"; }
[ -x same ] || fail "no executable from a link that passed"

# clash object | what the failure must say
while IFS='|' read -r clash expected; do
  if "$launcher" "$cxx" -fno-lto a.o b.o "$clash" -o clash > clash.log 2>&1; then
    fail "$clash linked"
  fi
  cat clash.log
  grep -q "$expected" clash.log || fail "the failure with $clash does not say: $expected"
  [ ! -e clash ] || fail "a failed check with $clash still wrote the executable"
done <<'CASES'
type_clash.o|type .*Record.* violates the C++ One Definition Rule
global_clash.o|type of .*level.* does not match original declaration
CASES
echo "ok"
