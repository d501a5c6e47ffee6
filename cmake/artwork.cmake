# The pictures of each area of assets/art/, with the header that names them, and the font container.
file(GLOB builder_sources ${PROJECT_SOURCE_DIR}/builder/art/*.py ${PROJECT_SOURCE_DIR}/builder/commands/art.py)
file(GLOB manifests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*/art.toml)
file(GLOB_RECURSE templates CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*.svg)

set(headers)
set(stamps)
foreach(manifest IN LISTS manifests)
  cmake_path(GET manifest PARENT_PATH folder)
  cmake_path(GET folder FILENAME area)
  set(own_templates ${templates})
  list(FILTER own_templates INCLUDE REGEX "/assets/art/(${area}|common)/")
  add_custom_command(
    OUTPUT ${GENERATED_DIR}/include/art/${area}.h
    COMMAND ${BUILDER} art header ${manifest} ${GENERATED_DIR}
    DEPENDS ${manifest} ${builder_sources}
    COMMENT "Naming the ${area} artwork")
  add_custom_command(
    OUTPUT ${GENERATED_DIR}/art/${area}.rendered
    COMMAND ${BUILDER} art pictures ${manifest} ${GENERATED_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${GENERATED_DIR}/art/${area}.rendered
    DEPENDS ${manifest} ${own_templates} ${PROJECT_SOURCE_DIR}/assets/art/palette.toml ${builder_sources}
    COMMENT "Rendering the ${area} artwork")
  list(APPEND headers ${GENERATED_DIR}/include/art/${area}.h)
  list(APPEND stamps ${GENERATED_DIR}/art/${area}.rendered)
endforeach()
add_custom_target(artwork_headers DEPENDS ${headers})
add_custom_target(artwork DEPENDS ${stamps})
add_dependencies(generated_headers artwork_headers)

# Texts come from many places, so the characters are listed on every build; the fonts are cut only when the list changes.
add_custom_target(font_characters COMMAND ${BUILDER} characters ${GENERATED_DIR}/characters.txt
                  BYPRODUCTS ${GENERATED_DIR}/characters.txt)
set(container ${GENERATED_DIR}/volume/fonts/ACB93808-5A10-4A79-8446-9E7E5583E17C.0.raw)
add_custom_command(
  OUTPUT ${container}
  COMMAND ${BUILDER} fonts ${GENERATED_DIR}/characters.txt ${container}
  DEPENDS ${GENERATED_DIR}/characters.txt ${PROJECT_SOURCE_DIR}/builder/fonts.py ${PROJECT_SOURCE_DIR}/builder/autohint.py
  COMMENT "Cutting the fonts")
add_custom_target(font_container DEPENDS ${container})
add_dependencies(font_container font_characters)

add_dependencies(firmware_volume_data artwork font_container)
