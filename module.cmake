# Zembrika.arx: the module, from core/, menus/, toolbars/, tools/ and resources/. Everything but the
# library's entry points is also an object library, which the end-to-end suites
# compile in to run the module's parts directly against the in-process host.
file(GLOB ZK_MODULE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/*.cpp
  ${CMAKE_SOURCE_DIR}/menus/*.cpp
  ${CMAKE_SOURCE_DIR}/toolbars/*.cpp
  ${CMAKE_SOURCE_DIR}/tools/*.cpp)
set(ZK_ENTRY_SOURCES ${CMAKE_SOURCE_DIR}/core/entry.cpp ${CMAKE_SOURCE_DIR}/core/commands.cpp)
list(REMOVE_ITEM ZK_MODULE_SOURCES ${ZK_ENTRY_SOURCES})

add_library(zk_module_parts OBJECT ${ZK_MODULE_SOURCES})
target_include_directories(zk_module_parts PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(zk_module_parts PUBLIC ZEMBRIKA_BUILD)
target_link_libraries(zk_module_parts PUBLIC hostapi wfx ZaZivuv3O DeZurOvev PxnControl version)

add_library(Zembrika SHARED
  ${ZK_ENTRY_SOURCES}
  ${CMAKE_SOURCE_DIR}/platform/host/arxlink.cpp
  ${CMAKE_SOURCE_DIR}/resources/Zembrika.rc)
target_link_libraries(Zembrika PRIVATE zk_module_parts)
set_target_properties(Zembrika PROPERTIES SUFFIX ".arx")
# The icons, cursor and image strips are drawn at build time; Pictlib.dll comes with the module.
include(${CMAKE_SOURCE_DIR}/resources/pictures.cmake)
target_include_directories(Zembrika PRIVATE ${ZK_PICTURES_DIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/resources/Zembrika.rc PROPERTIES OBJECT_DEPENDS "${ZK_MODULE_PICTURES}")
add_dependencies(Zembrika zk_pictures Pictlib)
zk_place(Zembrika ${ZK_SYS_DIR})

# The main design program's folder; the run command points the registry at it.
file(MAKE_DIRECTORY ${ZK_ROOT_DIR}/Vks)
