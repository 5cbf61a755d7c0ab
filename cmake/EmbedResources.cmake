# Compiles a deliverable's resource files into a C++ source file.
#
# tabulyx_embed_resources(TARGET MODULE MANIFEST) reads MANIFEST, a text file
# with one resource a line: "TYPE ID FILE [LANGUAGE]" (FILE relative to the
# manifest; LANGUAGE an ISO 639 code such as "zh" or "en" for a text in that
# language, none for data of every language), '#' starting a comment. One
# TYPE and ID may stand once per language. The translations of a text in a
# language come along by their names: beside "strings.tsv zh", every
# "strings.LANG.tsv" is the same resource in LANG, so a further language is
# a further file. A FILE ending in "/" names a
# folder: every file below it becomes one item of that TYPE and ID, named by
# its path inside the folder (a package's parts kept unpacked, for one). It
# generates a source that registers every
# resource with the resource table under MODULE when the function
# TabulyxRegisterResources_<MODULE>() is first called, and adds it to TARGET.
function(tabulyx_embed_resources target module manifest)
  get_filename_component(dir "${manifest}" DIRECTORY)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${module}_resources.cpp")
  # The manifest is read here, when the build is configured: a changed
  # manifest configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")
  file(STRINGS "${manifest}" lines)
  set(deps "${manifest}")
  set(items "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX MATCH "^([A-Za-z0-9_]+)[ \t]+([0-9]+)[ \t]+([^ \t]+)([ \t]+([a-z][a-z][a-z]?))?$" m "${line}")
    if(NOT m)
      message(FATAL_ERROR "${manifest}: bad resource line '${line}'")
    endif()
    set(type "${CMAKE_MATCH_1}")
    set(id "${CMAKE_MATCH_2}")
    set(file "${CMAKE_MATCH_3}")
    set(language "-")
    if(CMAKE_MATCH_5)
      set(language "${CMAKE_MATCH_5}")
    endif()
    if(file MATCHES "/$")
      file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE "${dir}/${file}" "${dir}/${file}*")
      list(SORT folder_files)
      foreach(name IN LISTS folder_files)
        list(APPEND items "${type}|${id}|${language}|${dir}/${file}${name}|${name}")
        list(APPEND deps "${dir}/${file}${name}")
      endforeach()
    else()
      list(APPEND items "${type}|${id}|${language}|${dir}/${file}")
      list(APPEND deps "${dir}/${file}")
      if(NOT language STREQUAL "-")
        get_filename_component(file_dir "${file}" DIRECTORY)
        get_filename_component(stem "${file}" NAME_WLE)
        get_filename_component(ext "${file}" LAST_EXT)
        if(file_dir)
          set(file_dir "${file_dir}/")
        endif()
        file(GLOB translations CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE "${dir}"
             "${dir}/${file_dir}${stem}.*${ext}")
        list(SORT translations)
        foreach(translation IN LISTS translations)
          get_filename_component(name "${translation}" NAME)
          if(NOT name MATCHES "^${stem}\\.([a-z][a-z][a-z]?)\\${ext}$")
            continue()
          endif()
          if(CMAKE_MATCH_1 STREQUAL language)
            message(FATAL_ERROR "${manifest}: ${translation} is in the language of ${file}")
          endif()
          list(APPEND items "${type}|${id}|${CMAKE_MATCH_1}|${dir}/${translation}")
          list(APPEND deps "${dir}/${translation}")
        endforeach()
      endif()
    endif()
  endforeach()
  # Lists would be split into separate arguments on the command line.
  string(REPLACE ";" "^" items "${items}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DMODULE=${module} "-DITEMS=${items}"
            -P "${CMAKE_SOURCE_DIR}/cmake/GenerateResources.cmake"
    DEPENDS ${deps} "${CMAKE_SOURCE_DIR}/cmake/GenerateResources.cmake"
    COMMENT "Embedding resources of ${module}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
