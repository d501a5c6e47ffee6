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

# The form in which the reference board's RAID controller is configured.
set(description ${PROJECT_SOURCE_DIR}/platform/board/raid_form.py)
add_custom_command(
  OUTPUT ${GENERATED_DIR}/include/raid_form.h
  COMMAND ${BUILDER} formset ${description} ${GENERATED_DIR}/include/raid_form.h
  DEPENDS ${description} ${FORM_COMPILER_SOURCES} ${PROJECT_SOURCE_DIR}/builder/commands/formset.py
  COMMENT "Generating the RAID controller's form")
add_custom_target(raid_form DEPENDS ${GENERATED_DIR}/include/raid_form.h)
add_dependencies(generated_headers raid_form)
