# fetch_debian_source(<package> <variable>) makes the cache variable name a source tree of the package: the one that it
# names already, else Debian's, fetched once for all presets.
function(fetch_debian_source package variable)
  set(fetched ${PROJECT_SOURCE_DIR}/build/_sources/${package})
  set(${variable} ${fetched} CACHE PATH "The source tree of ${package}")
  if("${${variable}}" STREQUAL "${fetched}")
    file(LOCK ${fetched}.lock GUARD FUNCTION)
    if(NOT EXISTS ${fetched})
      message(STATUS "Fetching Debian's source of ${package}")
      execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch_debian_package source ${package} ${fetched}
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endif()
endfunction()
