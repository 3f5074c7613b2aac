# Runs GENERATOR (with the arguments in GENERATOR_ARGS, if any) with PYTHON
# and compares its output with the COMMITTED file.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${GENERATOR_ARGS} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} is not what ${GENERATOR} writes: regenerate it")
endif()
