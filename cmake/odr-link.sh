#!/usr/bin/env bash
# Link launcher: before the real link, merges the link-time IR of the same objects and static
# libraries (a relocatable LTO link written nowhere) so that GCC compares every type, inline
# function and global defined in more than one translation unit, and fails on a One Definition
# Rule violation. The objects carry that IR beside their code (-ffat-lto-objects), so the link
# itself stays an ordinary one.
#   odr-link.sh <compiler> <link arguments...>
set -uo pipefail
compiler=$1
shift
inputs=()
skip_next=0
for arg in "$@"; do
  if [ "$skip_next" -eq 1 ]; then skip_next=0; continue; fi
  case "$arg" in
    -o) skip_next=1 ;;
    # The build's own objects and libraries, named from the build folder; system libraries
    # carry no IR and would turn the check into a full code generation.
    /*) ;;
    *.o | *.a | -Wl,--whole-archive | -Wl,--no-whole-archive | -Wl,--start-group | -Wl,--end-group)
      inputs+=("$arg") ;;
  esac
done
if [ ${#inputs[@]} -gt 0 ]; then
  "$compiler" -flto=auto -r -nostdlib -Wodr -Werror=odr -Werror=lto-type-mismatch -o /dev/null "${inputs[@]}" || {
    echo "odr-link.sh: a type, inline function or global is defined differently in two places (see above)" >&2
    exit 1
  }
fi
exec "$compiler" "$@"
