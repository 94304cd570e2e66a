# quillora_include_view(<target> <folder>...): the target sees each folder as
# "<name>/Header.h" (common/IniFile.h, book/BookState.h) and nothing else of
# the source tree. Each layer names only itself and the layers below it, so an
# include that runs up the layers fails to compile.
function(quillora_include_view target)
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${ARGN})
    get_filename_component(name ${folder} NAME)
    if(NOT IS_SYMLINK ${view}/${name})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${name} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${view})
endfunction()

# The whole tree, for tests and benchmarks, which sit above every layer.
set(QUILLORA_ALL_LAYERS common authoring/book authoring/pages authoring/publishing authoring/ui)
