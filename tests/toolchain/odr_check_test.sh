#!/usr/bin/env bash
# Links, through the launcher, objects built as the project builds its own from the files in
# odr/: files that agree on a shared type and global link; a file that defines the type with
# other members, or declares the global with another type, fails the link with the name given,
# and writes no executable, however the link names it: relatively, absolutely, from a subfolder,
# inside an archive or a response file. Objects outside the build folder stay out of the check,
# and a link with none of the build folder's own fails.
#   odr_check_test.sh <compiler> <launcher> <work folder>
set -uo pipefail
cxx=$1 launcher=$2 work=$3
units=$(cd "$(dirname "${BASH_SOURCE[0]}")/odr" && pwd) || exit 1
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

# The build folder's name has a blank, and it is also reached through a link of another name.
build="$work/the build" outside="$work/outside"
mkdir -p "$build/sub dir" "$build/sub" "$outside" && ln -s "the build" "$work/alias" && cd "$build" || exit 1

cp "$units"/*.h "$units"/*.cpp . || exit 1
for f in a b type_clash global_clash kind_user; do
  "$cxx" -O0 -flto=auto -ffat-lto-objects -c "$f.cpp" -o "$f.o" || fail "compiling $f.cpp"
done
ar rcs libclash.a type_clash.o || fail "archiving type_clash.o"
cp type_clash.o "sub dir/" && cp a.o b.o libclash.a "$outside/" || exit 1

# Response files, split as GCC splits them: quotes, a backslash, one naming another.
echo 'b.o' > agree.rsp
echo '"sub dir/type_clash.o"' > quoted.rsp
echo 'sub\ dir/type_clash.o' > escaped.rsp
echo "'$build/sub dir'/type_clash.o" > absolute.rsp
printf 'kind_user.o\n@inner.rsp\n' > outer.rsp
printf '  libclash.a\n' > inner.rsp
printf '../a.o\n../b.o\n../type_clash.o\n' > sub/objects.rsp
: > empty.rsp

# Runs the launcher in the folder given (. or sub), with the build folder given and the
# arguments of a table row, where $B stands for the build folder and $O for the outside one.
link() {
  local folder=$1 given=$2 row=$3 words=() word args=()
  read -r -a words <<< "$row"
  for word in "${words[@]}"; do
    word=${word//\$B/$build}
    args+=("${word//\$O/$outside}")
  done
  given=${given//\$B/$build}
  (cd "$folder" && "$launcher" "${given//\$A/$work/alias}" "$cxx" -fno-lto "${args[@]}" -o linked)
}

# folder | build folder given | inputs of a link that must pass
while IFS='|' read -r folder given inputs; do
  rm -f "$folder/linked"
  link "$folder" "$given" "$inputs" > link.log 2>&1 || { cat link.log; fail "$inputs did not link"; }
  [ -x "$folder/linked" ] || fail "no executable from a link of $inputs that passed"
done <<'CASES'
.|$B|a.o b.o
.|$B|$B/a.o $B/b.o
.|$A|a.o @agree.rsp
sub|$B|../a.o ../b.o
.|$B|a.o b.o -Wl,--whole-archive $O/libclash.a -Wl,--no-whole-archive
CASES

# folder | build folder given | inputs | what the failure must say
while IFS='|' read -r folder given inputs expected; do
  rm -f "$folder/linked"
  if link "$folder" "$given" "$inputs" > link.log 2>&1; then
    fail "$inputs linked"
  fi
  cat link.log
  grep -q "$expected" link.log || fail "the failure with $inputs does not say: $expected"
  [ ! -e "$folder/linked" ] || fail "a failed check with $inputs still wrote the executable"
done <<'CASES'
.|$B|a.o b.o type_clash.o|type .*Record.* violates the C++ One Definition Rule
.|$B|a.o b.o global_clash.o|type of .*level.* does not match original declaration
.|$B|a.o b.o kind_user.o libclash.a|type .*Record.* violates the C++ One Definition Rule
.|$B|a.o b.o kind_user.o $B/libclash.a|type .*Record.* violates the C++ One Definition Rule
.|$B|$B/a.o b.o $B/type_clash.o|type .*Record.* violates the C++ One Definition Rule
.|$A|a.o b.o $B/global_clash.o|type of .*level.* does not match original declaration
.|$B|a.o b.o -Wl,--whole-archive $B/libclash.a -Wl,--no-whole-archive|type .*Record.* violates the C++ One Definition Rule
.|$B|a.o b.o -Wl,--push-state,--whole-archive libclash.a -Wl,--pop-state|type .*Record.* violates the C++ One Definition Rule
.|$B|a.o b.o @quoted.rsp|type .*Record.* violates the C++ One Definition Rule
.|$B|a.o b.o @escaped.rsp|type .*Record.* violates the C++ One Definition Rule
.|$B|a.o b.o @absolute.rsp|type .*Record.* violates the C++ One Definition Rule
.|$B|a.o b.o @outer.rsp|type .*Record.* violates the C++ One Definition Rule
sub|$B|../a.o ../b.o ../type_clash.o|type .*Record.* violates the C++ One Definition Rule
sub|$B|@objects.rsp|type .*Record.* violates the C++ One Definition Rule
.|$B|$O/a.o $O/b.o|nothing to check
.|$B|@empty.rsp $O/a.o $O/b.o|nothing to check
.|$B|-Wl,--whole-archive $O/libclash.a -Wl,--no-whole-archive $O/a.o $O/b.o|nothing to check
CASES
echo "ok"
