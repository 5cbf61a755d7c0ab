# tabulyx_folder_library(NAME DIR [DEPS...]): the objects of every .cpp below
# DIR (new files are picked up at the next build), with DEPS as usage
# requirements. Folder libraries are ingredients: the platform and the
# framework go into the one shared core library, the others into the
# deliverable that uses them.
function(tabulyx_folder_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  # A subfolder with a CMakeLists.txt of its own builds its own target
  # (the Qt front end under platform/ui, for one).
  file(GLOB_RECURSE own_lists "${dir}/*/CMakeLists.txt")
  foreach(list_file IN LISTS own_lists)
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  if(NOT sources)
    # A folder still being written: nothing to compile yet.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
  tabulyx_precompile_standard_headers(${name})
  tabulyx_unity_build(${name})
endfunction()

# tabulyx_precompile_standard_headers(TARGET): the standard headers nearly
# every file includes, parsed once per target rather than once per file (a
# fifth of a file's compile time).
function(tabulyx_precompile_standard_headers target)
  target_precompile_headers(${target} PRIVATE <algorithm> <cstdint> <functional> <map> <memory> <optional> <string>
                            <string_view> <unordered_map> <vector>)
endfunction()

# tabulyx_unity_build(TARGET): with TABULYX_UNITY_BUILD, the target's files
# are compiled eight at a time, each group as one file: the headers they
# share are parsed once per group. File-local names must then differ
# between the files of a target.
function(tabulyx_unity_build target)
  if(TABULYX_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# tabulyx_add_to_core(LIB...): the objects of these folder libraries go into
# the core library (folders with nothing to compile yet are skipped).
function(tabulyx_add_to_core)
  foreach(lib IN LISTS ARGN)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      set_property(GLOBAL APPEND PROPERTY TABULYX_CORE_OBJECTS "$<TARGET_OBJECTS:${lib}>")
    endif()
  endforeach()
endfunction()
