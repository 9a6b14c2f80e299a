# The pictures of the module and of the icon library "Pictlib.dll", made at build time:
# a small program built with the build machine's own compiler draws each picture as SVG
# from its tables (resources/pictures/), rsvg-convert renders the drawings and
# ImageMagick makes the icon, cursor and bitmap files. No picture is kept in the sources.
find_program(ZK_BUILD_CXX NAMES g++ c++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(ZK_RSVG_CONVERT NAMES rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(ZK_IM_CONVERT NAMES convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(ZK_PICTURES_DIR ${CMAKE_BINARY_DIR}/pictures)
set(ZK_PICTUREMAKER ${CMAKE_BINARY_DIR}/picturemaker)
set(ZK_MENUBAR_FILE ${CMAKE_SOURCE_DIR}/data/Cfg/QxJGHT.mnu)

# The toolbar catalogue is compiled in: its icon ids and buttons give the toolbar icons.
set(ZK_PICTUREMAKER_SOURCES
  ${CMAKE_SOURCE_DIR}/resources/pictures/picturemaker.cpp
  ${CMAKE_SOURCE_DIR}/resources/pictures/looks.cpp
  ${CMAKE_SOURCE_DIR}/resources/pictures/drawings.cpp
  ${CMAKE_SOURCE_DIR}/toolbars/catalogue.cpp)
add_custom_command(OUTPUT ${ZK_PICTUREMAKER}
  COMMAND ${ZK_BUILD_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR} -o ${ZK_PICTUREMAKER} ${ZK_PICTUREMAKER_SOURCES}
  DEPENDS ${ZK_PICTUREMAKER_SOURCES}
          ${CMAKE_SOURCE_DIR}/resources/pictures/looks.h
          ${CMAKE_SOURCE_DIR}/resources/pictures/drawings.h
          ${CMAKE_SOURCE_DIR}/toolbars/catalogue.h
  COMMENT "Building the picture maker (build machine)"
  VERBATIM)

set(ZK_MODULE_PICTURES)
foreach(id 30018 30020 30022 30028 30125 30137 32166 30067 30068 30069 30070 30071 30072 30117 30118 30130 32003)
  list(APPEND ZK_MODULE_PICTURES ${ZK_PICTURES_DIR}/i${id}.ico)
endforeach()
foreach(id RANGE 31100 31110)
  list(APPEND ZK_MODULE_PICTURES ${ZK_PICTURES_DIR}/s${id}.bmp)
endforeach()
list(APPEND ZK_MODULE_PICTURES ${ZK_PICTURES_DIR}/c30900.cur ${ZK_PICTURES_DIR}/b30065.bmp
     ${ZK_PICTURES_DIR}/toolbaricons.rc)

add_custom_command(OUTPUT ${ZK_MODULE_PICTURES} ${ZK_PICTURES_DIR}/Pictlib.rc
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZK_PICTURES_DIR}
  COMMAND ${ZK_PICTUREMAKER} ${ZK_MENUBAR_FILE} ${ZK_PICTURES_DIR}
  COMMAND ${CMAKE_SOURCE_DIR}/resources/pictures/render.sh ${ZK_RSVG_CONVERT} ${ZK_IM_CONVERT} ${ZK_PICTURES_DIR}
  DEPENDS ${ZK_PICTUREMAKER} ${ZK_MENUBAR_FILE} ${CMAKE_SOURCE_DIR}/resources/pictures/render.sh
  COMMENT "Drawing the module's pictures and the menu icons"
  VERBATIM)
add_custom_target(zk_pictures DEPENDS ${ZK_MODULE_PICTURES} ${ZK_PICTURES_DIR}/Pictlib.rc)

# Pictlib.dll: bitmaps only, named by the menu-bar file's item names; in root\Cfg.
add_library(Pictlib SHARED ${ZK_PICTURES_DIR}/Pictlib.rc)
set_target_properties(Pictlib PROPERTIES LINKER_LANGUAGE C)
target_include_directories(Pictlib PRIVATE ${ZK_PICTURES_DIR})
target_link_options(Pictlib PRIVATE -nostdlib -Wl,--entry,0)  # no code, no entry point
add_dependencies(Pictlib zk_pictures)
zk_place(Pictlib ${ZK_ROOT_DIR}/Cfg)
