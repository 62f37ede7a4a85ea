# The map pages: our own HTML and script, with Leaflet copied from the system's package into the
# build (never committed), all embedded as resources under :/map.
set(ZELVO_LEAFLET_DIR "/usr/share/javascript/leaflet" CACHE PATH "Leaflet from Debian's libjs-leaflet")
if(NOT EXISTS "${ZELVO_LEAFLET_DIR}/leaflet.js")
  message(FATAL_ERROR "Leaflet not found in ${ZELVO_LEAFLET_DIR} (install libjs-leaflet)")
endif()
set(ZELVO_MAP_BUILD_DIR "${CMAKE_CURRENT_BINARY_DIR}/map")
set(ZELVO_LEAFLET_FILES leaflet.js leaflet.css images/marker-icon.png images/marker-icon-2x.png
    images/marker-shadow.png images/layers.png images/layers-2x.png)
set(ZELVO_MAP_FILES)
foreach(file ${ZELVO_LEAFLET_FILES})
  configure_file("${ZELVO_LEAFLET_DIR}/${file}" "${ZELVO_MAP_BUILD_DIR}/leaflet/${file}" COPYONLY)
  list(APPEND ZELVO_MAP_FILES "${ZELVO_MAP_BUILD_DIR}/leaflet/${file}")
endforeach()
foreach(file map2.htm map2_eng.htm zelvo-map.js zelvo-map.css)
  configure_file("${CMAKE_CURRENT_SOURCE_DIR}/map/${file}" "${ZELVO_MAP_BUILD_DIR}/${file}" COPYONLY)
  list(APPEND ZELVO_MAP_FILES "${ZELVO_MAP_BUILD_DIR}/${file}")
endforeach()
qt_add_resources(zelvo_gui "zelvo_map" PREFIX "/map" BASE "${ZELVO_MAP_BUILD_DIR}" FILES ${ZELVO_MAP_FILES})
