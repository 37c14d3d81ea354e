# One Definition Rule check (GCC): every object carries its link-time IR beside its code, and the
# link of every executable first merges the IR of the build's own objects and libraries (those
# under this build folder, however the link names them) and fails on a type defined differently
# in two translation units, or on a global or function declared with two types. GCC does not
# compare the bodies of inline functions. A link with none of the build's own inputs fails too.
# The executables themselves are linked as usual, without LTO.
option(VLS_ODR_CHECK "Fail the link of an executable on a One Definition Rule violation" ON)
if(VLS_ODR_CHECK AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-flto=auto -ffat-lto-objects)
  add_link_options(-fno-lto)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/odr-link.sh ${CMAKE_BINARY_DIR})
endif()
