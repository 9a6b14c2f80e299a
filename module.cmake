# Zembrika.arx: the module, from core/, menus/ and resources/.
file(GLOB ZK_MODULE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/*.cpp
  ${CMAKE_SOURCE_DIR}/menus/*.cpp)
add_library(Zembrika SHARED
  ${ZK_MODULE_SOURCES}
  ${CMAKE_SOURCE_DIR}/platform/host/arxlink.cpp
  ${CMAKE_SOURCE_DIR}/resources/Zembrika.rc)
target_include_directories(Zembrika PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(Zembrika PRIVATE ZEMBRIKA_BUILD)
target_link_libraries(Zembrika PRIVATE hostapi wfx ZaZivuv3O DeZurOvev version)
set_target_properties(Zembrika PROPERTIES SUFFIX ".arx")
zk_place(Zembrika ${ZK_SYS_DIR})
# The main design program's folder; the run command points the registry at it.
file(MAKE_DIRECTORY ${ZK_ROOT_DIR}/Vks)
