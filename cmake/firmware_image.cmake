# The setup driver, and firmware.fd: the image that holds it, the reference platform and their data files.
add_efi_image(tavrik_setup DRIVER $<TARGET_OBJECTS:driver>)
target_link_libraries(tavrik_setup PRIVATE driver)
add_hii_resource(tavrik_setup ${GENERATED_DIR}/driver_strings.hii)

set(TAVRIK_SIGNING_KEY ${PROJECT_SOURCE_DIR}/build/signing_key.pem CACHE FILEPATH
    "The RSA key whose ROM files the reference board accepts; generated when absent")
add_custom_target(signing_key COMMAND ${BUILDER} signing_key ${TAVRIK_SIGNING_KEY} ${GENERATED_DIR}
                  COMMENT "Reading the signing key")
add_dependencies(firmware_volume_data signing_key)

# The generators decide which data files there are, so the builder itself finds out whether anything has changed.
list(TRANSFORM PLATFORM_DRIVERS REPLACE ".+" "$<TARGET_FILE:\\0>" OUTPUT_VARIABLE drivers)
add_custom_target(firmware_image ALL
  COMMAND ${BUILDER} image --output ${PROJECT_BINARY_DIR}/firmware.fd --generated ${GENERATED_DIR}
          --drivers ${drivers} --setup-driver $<TARGET_FILE:tavrik_setup> --last-resort $<TARGET_FILE:last_resort>
  COMMENT "Packing the firmware image")
add_dependencies(firmware_image firmware_volume_data)
