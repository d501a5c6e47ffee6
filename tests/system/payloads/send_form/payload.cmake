target_link_libraries(${payload} PRIVATE forms)
