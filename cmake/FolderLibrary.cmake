# tabulyx_folder_library(NAME DIR [DEPS...]): the objects of every .cpp below
# DIR (new files are picked up at the next build), with DEPS as usage
# requirements. Folder libraries are ingredients: the platform and the
# framework go into the one shared core library, the others into the
# deliverable that uses them.
function(tabulyx_folder_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    # A folder still being written: nothing to compile yet.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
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
