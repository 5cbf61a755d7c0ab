# tabulyx_folder_library(NAME DIR [DEPS...]): a static library of every .cpp
# below DIR (new files are picked up at the next build), linked to DEPS.
function(tabulyx_folder_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
