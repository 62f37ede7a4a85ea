# The viewer's texts and images, built into zelvo_gui as Qt resources:
#   ":/i18n/zelvo_<language>.qm"  the translations, compiled from resources/translations at build time
#   ":/images/<name>"             each resources/images/<name>.svg under its image name
#   ":/drawn/<name>@<n>x.png"     the pictures of the first frame, drawn ahead at density n (1, 2)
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

# The pictures the main window's first frame shows, drawn ahead at build time by the renderer the
# viewer uses (so the pixels are the same): the start then reads PNGs and neither loads nor runs
# the SVG renderer. Every other picture, and any other density, is drawn from its SVG when used.
set(zelvo_first_frame_images
  v1_top_left_corner v1_top_right_corner v1_bottom_left_corner v1_bottom_right_corner
  v1_left_edge_fill v1_right_edge_fill v1_top_edge_fill v1_bottom_edge_fill v1_center_fill v1_front_logo
  v2_top_left_corner v2_top_right_corner v2_bottom_left_corner v2_bottom_right_corner
  v2_left_edge_fill v2_right_edge_fill v2_top_edge_fill v2_bottom_edge_fill v2_center_fill v2_rear_logo
  bottom-background record_p.png information_n.png
  icon_close_n icon_window_minimize_n icon_window_maximize_n icon_play_n icon_folder_n icon_timesetup_n
  icon_setting_n icon_export_n icon_backward_n icon_forward_n icon_speed_down_n icon_speed_up_n
  icon_size_down_n icon_size_up_n icon_volume_down_n icon_volume_up_n icon_fullscreen_n icon_capture_n
  icon_print_n icon_swap_n icon_film_n)
add_executable(zelvo-prerender-images ${ZELVO_RESOURCES_DIR}/images/prerender_images.cpp)
target_link_libraries(zelvo-prerender-images PRIVATE Qt6::Gui)
set(zelvo_drawn_dir ${CMAKE_CURRENT_BINARY_DIR}/drawn)
set(zelvo_first_frame_svgs)
set(zelvo_drawn_files)
foreach(image_name IN LISTS zelvo_first_frame_images)
  list(APPEND zelvo_first_frame_svgs ${ZELVO_RESOURCES_DIR}/images/${image_name}.svg)
  list(APPEND zelvo_drawn_files ${zelvo_drawn_dir}/${image_name}@1x.png ${zelvo_drawn_dir}/${image_name}@2x.png)
endforeach()
add_custom_command(OUTPUT ${zelvo_drawn_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:zelvo-prerender-images> ${zelvo_drawn_dir} ${zelvo_first_frame_svgs}
  DEPENDS zelvo-prerender-images ${zelvo_first_frame_svgs}
  COMMENT "Drawing the first frame's pictures ahead"
  VERBATIM)
qt_add_resources(zelvo_gui "zelvo_drawn_images"
  PREFIX "/drawn"
  BASE ${zelvo_drawn_dir}
  FILES ${zelvo_drawn_files})

qt_add_resources(zelvo_gui "zelvo_icons"
  PREFIX "/icons"
  BASE ${ZELVO_RESOURCES_DIR}/icons
  FILES ${ZELVO_RESOURCES_DIR}/icons/zelvo-viewer.svg)
install(FILES ${ZELVO_RESOURCES_DIR}/icons/zelvo-viewer.svg
  DESTINATION share/icons/hicolor/scalable/apps)

qt_add_resources(zelvo_gui "zelvo_style" PREFIX "/style" BASE ${CMAKE_CURRENT_LIST_DIR}/style
  FILES ${CMAKE_CURRENT_LIST_DIR}/style/zelvo-dark.qss)
