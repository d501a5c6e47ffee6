# FreeType, compiled for the target: Debian's library is an ELF file and uses the red zone.
include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)
fetch_debian_source(freetype FREETYPE_SOURCE)

set(sources base/ftbase.c base/ftbitmap.c base/ftdebug.c base/ftinit.c sfnt/sfnt.c smooth/smooth.c truetype/truetype.c)
list(TRANSFORM sources PREPEND ${FREETYPE_SOURCE}/src/)
add_library(freetype STATIC ${sources})
# Our two configuration headers have a folder of their own, so that the project's root stays off the system path
# (where its headers' warnings would go unseen).
target_include_directories(freetype SYSTEM PUBLIC ${FREETYPE_SOURCE}/include ${CMAKE_CURRENT_LIST_DIR}/freetype/include)
target_compile_definitions(freetype PRIVATE FT2_BUILD_LIBRARY
                           PUBLIC "FT_CONFIG_OPTIONS_H=<freetype_config/options.h>"
                                  "FT_CONFIG_MODULES_H=<freetype_config/modules.h>")
target_compile_options(freetype PRIVATE -U_WIN32 -w)
if(sanitizers)
  # FreeType adds a zero offset to a null pointer where a font's table is empty (a control value table shorter than two
  # bytes, for one). That is harmless, the fonts come from the firmware, and it is not our code to change: the sanitizer
  # would otherwise stop every fuzzing run of the font loader there.
  target_compile_options(freetype PRIVATE -fno-sanitize=pointer-overflow)
endif()
