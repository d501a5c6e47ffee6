# The reference board's forms: the setup data, and the headers from which its driver publishes them.
file(GLOB FORM_COMPILER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/builder/forms/*.py)
list(APPEND FORM_COMPILER_SOURCES ${STRING_ENCODER_SOURCES})

file(GLOB BOARD_FORM_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/builder/board/*.py ${PROJECT_SOURCE_DIR}/assets/strings/forms/*.toml)

add_custom_command(
  OUTPUT ${GENERATED_DIR}/setup_data.bin ${GENERATED_DIR}/include/board_forms/ids.h
         ${GENERATED_DIR}/include/board_forms/data.h
  COMMAND ${BUILDER} board_forms ${GENERATED_DIR}
  DEPENDS ${BOARD_FORM_SOURCES} ${FORM_COMPILER_SOURCES} ${PROJECT_SOURCE_DIR}/protocols/browser_variables.h
          ${PROJECT_SOURCE_DIR}/protocols/setup_variable.h
  COMMENT "Generating the board's forms")
add_custom_target(board_forms DEPENDS ${GENERATED_DIR}/setup_data.bin)
add_dependencies(generated_headers board_forms)
