# The setup driver, and firmware.fd: the image that holds it, the reference platform and their data files.
set(setup_driver)
if(EXISTS ${PROJECT_SOURCE_DIR}/src/driver)
  add_efi_image(tavrik_setup DRIVER $<TARGET_OBJECTS:driver>)
  target_link_libraries(tavrik_setup PRIVATE driver)
  add_hii_resource(tavrik_setup ${GENERATED_DIR}/driver_strings.hii)
  set(setup_driver --setup-driver $<TARGET_FILE:tavrik_setup>)
endif()

# The generators decide which data files there are, so the builder itself finds out whether anything has changed.
list(TRANSFORM PLATFORM_DRIVERS REPLACE ".+" "$<TARGET_FILE:\\0>" OUTPUT_VARIABLE drivers)
add_custom_target(firmware_image ALL
  COMMAND ${BUILDER} image --output ${PROJECT_BINARY_DIR}/firmware.fd --generated ${GENERATED_DIR}
          --drivers ${drivers} ${setup_driver} --last-resort $<TARGET_FILE:last_resort>
  COMMENT "Packing the firmware image")
add_dependencies(firmware_image firmware_volume_data)
