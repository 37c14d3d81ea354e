#!/usr/bin/env bash
# Link launcher: before the real link, merges the link-time IR of the build's own objects and
# static libraries (a relocatable LTO link written nowhere), so that GCC compares the types
# defined in more than one translation unit, and the types of globals and functions declared in
# more than one, and fails on a One Definition Rule violation. It does not compare the bodies of
# inline functions. The objects carry that IR beside their code (-ffat-lto-objects), so the link
# itself stays an ordinary one.
#   odr-link.sh <build folder> <compiler> <link arguments...>
# The build's own inputs are the .o and .a files under the build folder, named relatively,
# absolutely or inside a response file (@file). Everything else (system libraries, which carry
# no IR and would turn the check into a full code generation) stays out. A link with none of the
# build's own inputs fails: a check that finds nothing to check would pass unseen. An archive's
# members are compared as the link takes them: those that define what the other inputs need, or
# every one inside -Wl,--whole-archive.
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: odr-link.sh <build folder> <compiler> <link arguments...>" >&2
  exit 2
fi
build=$1 compiler=$2
shift 2

# The words of a response file, split as GCC splits them: blanks separate words, single and
# double quotes group, and a backslash takes the next character as it is, inside quotes too.
# Appends them to the array `words`. awk reads the file in one pass, however long it is.
response_words() {
  local split=()
  readarray -t -d '' split < <(awk '
    {
      line = $0 "\n"
      for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (escaped) { word = word c; escaped = 0 }
        else if (c == "\\") { escaped = 1; started = 1 }
        else if (quote != "") { if (c == quote) quote = ""; else word = word c }
        else if (c == "\047" || c == "\"") { quote = c; started = 1 }
        else if (index(" \t\n\v\f\r", c)) { if (started) printf "%s%c", word, 0; word = ""; started = 0 }
        else { word = word c; started = 1 }
      }
    }
    END { if (started) printf "%s%c", word, 0 }' "$1")
  wait $! || return 1
  words+=("${split[@]}")
}

# The link's arguments with every readable @file replaced by its words, nested ones too; as
# with GCC, an @file that cannot be read stays a word of its own.
expanded=()
expand() {
  local depth=$1 arg
  shift
  for arg in "$@"; do
    if [[ $arg == @?* && -f ${arg:1} && -r ${arg:1} ]]; then
      if [ "$depth" -ge 100 ]; then
        echo "odr-link.sh: response files include each other without end ($arg)" >&2
        exit 1
      fi
      local words=()
      response_words "${arg:1}" || exit 1
      expand $((depth + 1)) "${words[@]}"
    else
      expanded+=("$arg")
    fi
  done
}
expand 0 "$@"

# Objects and archives named by the link, with the linker options that only say how archives are
# read (as CMake writes them for whole archives and groups, alone or joined by commas); the word
# after an option that takes a separate argument is not an input.
grouping='--whole-archive|--no-whole-archive|--start-group|--end-group|-\(|-\)|--push-state|--pop-state'
candidates=()
skip_next=0
for arg in "${expanded[@]}"; do
  if [ "$skip_next" -eq 1 ]; then skip_next=0; continue; fi
  case "$arg" in
    -o | -x | -e | -T | -u | -z | -L | -B | -Xlinker | -Xassembler | -Xpreprocessor) skip_next=1 ;;
    -Wl,?*)
      [[ ",${arg#-Wl,}," =~ ^(,($grouping))+,$ ]] && candidates+=("$arg") ;;
    -*) ;;
    *.o | *.a) candidates+=("$arg") ;;
  esac
done

# Of those, the ones under the build folder, all resolved to real paths in one call (the options
# that group archives come along as paths too, and are kept as they are).
inputs=()
count=0
if [ ${#candidates[@]} -gt 0 ]; then
  readarray -t -d '' resolved < <(realpath -m -z -- "$build" "${candidates[@]}")
  wait $! || exit 1
  root=${resolved[0]%/}
  for i in "${!candidates[@]}"; do
    arg=${candidates[i]}
    if [[ $arg == -* ]]; then
      inputs+=("$arg")
    elif [[ ${resolved[i + 1]} == "$root"/* ]]; then
      inputs+=("$arg")
      count=$((count + 1))
    fi
  done
fi
if [ "$count" -eq 0 ]; then
  echo "odr-link.sh: none of the link's inputs is an object or library of the build folder $build:" \
    "nothing to check, so the link is refused" >&2
  exit 1
fi

"$compiler" -flto=auto -r -nostdlib -Wodr -Werror=odr -Werror=lto-type-mismatch -o /dev/null "${inputs[@]}" || {
  echo "odr-link.sh: a type is defined differently, or a global or function declared with" \
    "another type, in two places (see above)" >&2
  exit 1
}
exec "$compiler" "$@"
