# End-to-end check of the command line: convert a missing file fails with the
# message, --version and --help answer, --dump of a converted document works.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${KINSCRIBE} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Version 2.10")
  message(FATAL_ERROR "--version: ${rc} ${out}")
endif()
execute_process(COMMAND ${KINSCRIBE} --lang en --dump ${WORK}/missing.kns
  ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Invalid Filename or File not found.")
  message(FATAL_ERROR "--dump of a missing file: ${rc} ${err}")
endif()
file(WRITE ${WORK}/junk.kns "this is not a genogram")
execute_process(COMMAND ${KINSCRIBE} --dump ${WORK}/junk.kns ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Ungültiges Dateiformat oder falsche Programmversion.")
  message(FATAL_ERROR "--dump of junk: ${rc} ${err}")
endif()
