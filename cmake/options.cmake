# Compiler options of the two builds, and what every target of the project's own code gets.
set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

# CMake reads the toolchain file's name only when it sets a build folder up; without this it would call the name that
# the presets pass again on every later configure unused.
message(VERBOSE "Toolchain file: ${CMAKE_TOOLCHAIN_FILE}")

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let several checkouts share one cache.
  set(launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

if(TAVRIK_FIRMWARE)
  set(LIBCXX_HEADERS /usr/lib/llvm-19/include/c++/v1 CACHE PATH "The headers of libc++")
  set(runtime_headers ${PROJECT_SOURCE_DIR}/src/uefi/runtime)
  add_compile_options(
    -O2 -ffreestanding -nostdlibinc -mno-red-zone -mno-stack-arg-probe -ffunction-sections -fdata-sections
    -fno-asynchronous-unwind-tables -fno-unwind-tables
    # Pool memory is aligned to 8 bytes, not to the 16 that the compiler would assume.
    "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-fno-threadsafe-statics;-fnew-alignment=8>"
    # The order matters: our configuration of libc++, then libc++, then the C headers that it wraps.
    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${runtime_headers}/libcxx -isystem ${LIBCXX_HEADERS}>"
    "SHELL:-isystem ${runtime_headers}/include")
else()
  add_compile_definitions(_LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_FAST)
  if(TAVRIK_HOST_FLAVOUR STREQUAL "bench")
    add_compile_options(-O2)
  else()
    set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
    add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer ${sanitizers})
    add_link_options(${sanitizers})
    if(TAVRIK_HOST_FLAVOUR STREQUAL "fuzz")
      add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
  endif()
endif()
add_compile_definitions(_LIBCPP_REMOVE_TRANSITIVE_INCLUDES)

# Everything that the builder generates, headers and data alike.
set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR}/include)
add_custom_target(generated_headers)
# Depends on whatever writes setup_data.bin or a file below volume/ there.
add_custom_target(firmware_volume_data)

set(PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that sees Debian's packages")
set(BUILDER ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR} ${PYTHON} -m builder)

add_library(project_options INTERFACE)
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${GENERATED_DIR}/include)
target_compile_options(project_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_dependencies(project_options generated_headers)

# Code that runs as firmware, where nothing calls static constructors or destructors.
add_library(firmware_code_options INTERFACE)
target_compile_options(firmware_code_options INTERFACE -Wglobal-constructors -fno-c++-static-destructors)

# add_efi_image(<name> <DRIVER|APPLICATION> <source>...) links <name>.efi. Its entry point is _ModuleEntryPoint.
function(add_efi_image name kind)
  set(subsystem efi_boot_service_driver)
  if(kind STREQUAL "APPLICATION")
    set(subsystem efi_application)
  endif()
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES SUFFIX .efi RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/images)
  target_link_libraries(${name} PRIVATE uefi firmware_code_options)
  target_link_options(${name} PRIVATE -subsystem:${subsystem} -entry:_ModuleEntryPoint
                      -lldmap:${PROJECT_BINARY_DIR}/images/${name}.map)
endfunction()

# add_hii_resource(<image> <package list file>) links the package list into the image as its HII resource.
function(add_hii_resource image package_list)
  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${image}.res)
  add_custom_command(
    OUTPUT ${resource}
    COMMAND ${BUILDER} hii_resource ${package_list} ${resource}
    DEPENDS ${package_list} ${PROJECT_SOURCE_DIR}/builder/commands/hii_resource.py
    COMMENT "Making the HII resource of ${image}")
  set_source_files_properties(${resource} PROPERTIES EXTERNAL_OBJECT ON)
  target_sources(${image} PRIVATE ${resource})
endfunction()

# source_folders(<variable> <folder>) lists the subfolders that hold C++ sources.
function(source_folders variable parent)
  file(GLOB folders CONFIGURE_DEPENDS RELATIVE ${parent} ${parent}/*/*.cpp)
  list(TRANSFORM folders REPLACE "/.*" "")
  list(REMOVE_DUPLICATES folders)
  set(${variable} ${folders} PARENT_SCOPE)
endfunction()
