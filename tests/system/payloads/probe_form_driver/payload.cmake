set(description ${CMAKE_CURRENT_LIST_DIR}/probe_form.py)
add_custom_command(
  OUTPUT ${GENERATED_DIR}/include/probe_form.h
  COMMAND ${BUILDER} formset ${description} ${GENERATED_DIR}/include/probe_form.h
  DEPENDS ${description} ${FORM_COMPILER_SOURCES} ${PROJECT_SOURCE_DIR}/builder/commands/formset.py
  COMMENT "Generating the probe form")
target_sources(probe_form_driver PRIVATE ${GENERATED_DIR}/include/probe_form.h)
target_link_libraries(probe_form_driver PRIVATE formset_driver)
