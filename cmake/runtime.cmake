# The C and C++ runtime of the Windows build.
#
# Shared (the default): the host, the framework, the maker's libraries, the module and its
# companions all use one copy of the compiler's runtime DLLs, as the real platform's host
# and modules share theirs. The DLLs are shipped once into Host\ (the host loads them at
# start, so they stay for the life of the process) and once into root\Sys\ beside the module,
# for a host that does not bring them. With ZK_STATIC_RUNTIME every binary carries its own
# copy instead: each module DLL then initialises a runtime of its own at every load and
# leaves its heap blocks behind at every unload (see README.md, "Performance").
#
# Stand-alone programs (the stand-ins under root\) always carry their runtime, so they run
# from any folder.
option(ZK_STATIC_RUNTIME "Link the C and C++ runtime into every binary instead of sharing its DLLs" OFF)

set(ZK_STATIC_RUNTIME_FLAGS -static -static-libgcc -static-libstdc++)

if(ZK_STATIC_RUNTIME)
  add_link_options(${ZK_STATIC_RUNTIME_FLAGS})
else()
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "The compiler's runtime DLL ${dll} was not found")
    endif()
    # Without their debugging sections and symbols (libstdc++ is twelve times its size with them): every
    # test copies the installation tree.
    foreach(dir ${ZK_HOST_DIR} ${ZK_SYS_DIR})
      file(COPY ${path} DESTINATION ${dir})
      execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded ${dir}/${dll} RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR "${dir}/${dll} could not be stripped")
      endif()
    endforeach()
  endforeach()
endif()
