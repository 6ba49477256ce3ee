# A failing or crashing test must end its program at once with a short log,
# even when the environment does not switch off Qt Test's debugger stack dump.
foreach(fn unaskedQuestion crash)
  string(TIMESTAMP t0 "%s")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QTEST_DISABLE_STACK_DUMP
                    ${PROBE} ${fn}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  string(TIMESTAMP t1 "%s")
  math(EXPR seconds "${t1} - ${t0}")
  string(LENGTH "${out}${err}" size)
  if(rc EQUAL 0 OR rc MATCHES "timeout")
    message(FATAL_ERROR "${fn}: the probe should fail at once, got '${rc}'")
  endif()
  if(size GREATER 20000 OR seconds GREATER 20)
    message(FATAL_ERROR "${fn}: ${size} characters of output in ${seconds} s")
  endif()
  if(fn STREQUAL unaskedQuestion AND NOT out MATCHES "only 0 asked")
    message(FATAL_ERROR "${fn}: the missing question was not reported:\n${out}")
  endif()
  message(STATUS "${fn}: exit '${rc}', ${size} characters, ${seconds} s")
endforeach()
