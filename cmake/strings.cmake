# The string tables: a header for each, and the driver's HII package list.
set(STRING_ENCODER_SOURCES cpp.py hii.py languages.py)
list(TRANSFORM STRING_ENCODER_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/builder/)

file(GLOB tables CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets
     ${PROJECT_SOURCE_DIR}/assets/strings/*.toml ${PROJECT_SOURCE_DIR}/assets/strings/platform/*.toml)
list(TRANSFORM tables REPLACE "(.*)\\.toml" "${GENERATED_DIR}/include/\\1.h" OUTPUT_VARIABLE headers)
list(TRANSFORM tables PREPEND ${PROJECT_SOURCE_DIR}/assets/)

add_custom_command(
  OUTPUT ${GENERATED_DIR}/driver_strings.hii ${headers}
  COMMAND ${BUILDER} strings ${GENERATED_DIR}
  DEPENDS ${tables} ${STRING_ENCODER_SOURCES} ${PROJECT_SOURCE_DIR}/builder/strings.py
  COMMENT "Generating the string tables")
add_custom_target(string_tables DEPENDS ${GENERATED_DIR}/driver_strings.hii)
add_dependencies(generated_headers string_tables)
