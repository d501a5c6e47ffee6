# The reference board's identity and sign-on.
set(TAVRIK_BOARD_VERSION P1.00 CACHE STRING "The version of the reference board's firmware, like P1.20 or P1.20A")
add_custom_command(
  OUTPUT ${GENERATED_DIR}/identity.written
  COMMAND ${BUILDER} identity ${TAVRIK_BOARD_VERSION} ${GENERATED_DIR}/volume/identity
  COMMAND ${CMAKE_COMMAND} -E touch ${GENERATED_DIR}/identity.written
  DEPENDS ${PROJECT_SOURCE_DIR}/builder/identity.py ${PROJECT_SOURCE_DIR}/builder/commands/identity.py
  COMMENT "Writing the board's identity")
add_custom_target(board_identity DEPENDS ${GENERATED_DIR}/identity.written)
add_dependencies(firmware_volume_data board_identity)
