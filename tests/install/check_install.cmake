# Installs the library into a fresh prefix, then builds the example host
# program against the installed files twice (through the CMake package and
# through pkg-config) and runs both builds.
# Arguments: BUILD_DIR, WORK_DIR, EXAMPLE_SOURCE, CONSUMER_DIR, C_COMPILER,
# PKG_CONFIG, HOST_FLAGS (extra compile and link flags, e.g. sanitizers).
cmake_minimum_required(VERSION 3.18)

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

function(check_example_output label)
  if(NOT step_output MATCHES "DBLFFT status 0: " OR NOT step_output MATCHES "largest peak: bin 123,")
    message(FATAL_ERROR "${label}: unexpected output:\n${step_output}")
  endif()
  message(STATUS "${label}: ok")
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run_step(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

file(GLOB_RECURSE installed_libraries ${prefix}/*/KO_ZEB.so)
file(GLOB_RECURSE installed_headers ${prefix}/include/ko_zeb.h)
file(GLOB_RECURSE installed_packages ${prefix}/*/KO_ZEBConfig.cmake)
file(GLOB_RECURSE installed_pc ${prefix}/*/pkgconfig/KO_ZEB.pc)
foreach(found installed_libraries installed_headers installed_packages installed_pc)
  list(LENGTH ${found} count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "install tree: expected one file for ${found}, found '${${found}}'")
  endif()
endforeach()
get_filename_component(libdir ${installed_libraries} DIRECTORY)
get_filename_component(pcdir ${installed_pc} DIRECTORY)

# Through the CMake package: find_package(KO_ZEB) and KO_ZEB::KO_ZEB.
run_step(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/cmake-host
         -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_COMPILER=${C_COMPILER} -DEXAMPLE_SOURCE=${EXAMPLE_SOURCE}
         "-DCMAKE_C_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
run_step(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-host)
run_step(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${WORK_DIR}/cmake-host/fft_peak)
check_example_output("CMake package")

# Through pkg-config.
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pcdir} ${PKG_CONFIG} --cflags --libs KO_ZEB
                RESULT_VARIABLE rc OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know KO_ZEB")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(host_flags UNIX_COMMAND "${HOST_FLAGS}")
run_step(${C_COMPILER} ${host_flags} ${EXAMPLE_SOURCE} ${pc_flags} -lm -o ${WORK_DIR}/pkgconfig-host)
run_step(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${WORK_DIR}/pkgconfig-host)
check_example_output("pkg-config")
