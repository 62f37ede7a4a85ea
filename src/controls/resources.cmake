# The viewer's texts and images, built into zelvo_gui as Qt resources:
#   ":/i18n/zelvo_<language>.qm"  the translations, compiled from resources/translations at build time
#   ":/images/<name>"             each resources/images/<name>.svg under its image name
#   ":/icons/zelvo-viewer.svg"    the application icon
#   ":/style/zelvo-dark.qss"      the windows' style sheet
# Included from src/controls/CMakeLists.txt; ZLVStrings finds them by these names.

set(ZELVO_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/resources)

target_sources(zelvo_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ZLVStrings.cpp ${CMAKE_CURRENT_LIST_DIR}/ZLVStrings.h
)
# The SVG image and icon plugins come with Qt Svg; linking it makes the dependency explicit.
target_link_libraries(zelvo_gui PUBLIC Qt6::Svg)

# Translations: the message IDs are the text keys, so lrelease keys them by ID.
qt_add_lrelease(zelvo_gui
  TS_FILES
    ${ZELVO_RESOURCES_DIR}/translations/zelvo_en.ts
    ${ZELVO_RESOURCES_DIR}/translations/zelvo_ko.ts
  OPTIONS -idbased
  QM_FILES_OUTPUT_VARIABLE zelvo_qm_files)
qt_add_resources(zelvo_gui "zelvo_translations"
  PREFIX "/i18n"
  BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${zelvo_qm_files})

# Images: the file name less ".svg" is the image name, which may itself end in ".png".
file(GLOB zelvo_image_files CONFIGURE_DEPENDS ${ZELVO_RESOURCES_DIR}/images/*.svg)
foreach(image_file IN LISTS zelvo_image_files)
  get_filename_component(image_file_name ${image_file} NAME)
  string(REGEX REPLACE "\\.svg$" "" image_name ${image_file_name})
  set_source_files_properties(${image_file} PROPERTIES QT_RESOURCE_ALIAS ${image_name})
endforeach()
qt_add_resources(zelvo_gui "zelvo_images"
  PREFIX "/images"
  BASE ${ZELVO_RESOURCES_DIR}/images
  FILES ${zelvo_image_files})

qt_add_resources(zelvo_gui "zelvo_icons"
  PREFIX "/icons"
  BASE ${ZELVO_RESOURCES_DIR}/icons
  FILES ${ZELVO_RESOURCES_DIR}/icons/zelvo-viewer.svg)
install(FILES ${ZELVO_RESOURCES_DIR}/icons/zelvo-viewer.svg
  DESTINATION share/icons/hicolor/scalable/apps)

qt_add_resources(zelvo_gui "zelvo_style" PREFIX "/style" BASE ${CMAKE_CURRENT_LIST_DIR}/style
  FILES ${CMAKE_CURRENT_LIST_DIR}/style/zelvo-dark.qss)
