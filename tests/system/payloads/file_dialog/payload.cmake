target_link_libraries(file_dialog PRIVATE widgets)
add_hii_resource(file_dialog ${CMAKE_BINARY_DIR}/generated/driver_strings.hii)
add_dependencies(file_dialog string_tables)
