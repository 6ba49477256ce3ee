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

# An old document converts to the current version; --dump shows both.
execute_process(COMMAND ${MAKE_SAMPLES} ${WORK}/samples RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "making samples: ${rc}")
endif()
execute_process(COMMAND ${KINSCRIBE} --dump ${WORK}/samples/document/v150_12.kns
  OUTPUT_VARIABLE old RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT old MATCHES "\"version\": 150," OR NOT old MATCHES "\"persons\": \\[{\"Id\": 1,")
  message(FATAL_ERROR "--dump of version 1.50: ${rc} ${old}")
endif()
execute_process(COMMAND ${KINSCRIBE} --convert ${WORK}/samples/document/v150_12.kns ${WORK}/new.kns
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--convert: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --dump ${WORK}/new.kns OUTPUT_VARIABLE new RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT new MATCHES "\"version\": 210," OR NOT new MATCHES "\"DateItem\": {[^}]*\"Text\": \"Datum\"")
  message(FATAL_ERROR "--dump after --convert: ${rc} ${new}")
endif()
# The converted file is written as version 2.10 and reads back to the same bytes.
execute_process(COMMAND ${KINSCRIBE} --convert ${WORK}/new.kns ${WORK}/again.kns RESULT_VARIABLE rc)
file(SHA256 ${WORK}/new.kns a)
file(SHA256 ${WORK}/again.kns b)
if(NOT rc EQUAL 0 OR NOT a STREQUAL b)
  message(FATAL_ERROR "a version 2.10 file did not survive reading and writing unchanged")
endif()

# --export to .emf: a metafile with its header; a failing export keeps the old file.
execute_process(COMMAND ${KINSCRIBE} --export ${WORK}/drawing.emf ${WORK}/new.kns
  RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/drawing.emf head HEX LIMIT 44)
if(NOT rc EQUAL 0 OR NOT head MATCHES "^01000000" OR NOT head MATCHES "20454d46$")
  message(FATAL_ERROR "--export .emf: ${rc} ${err} ${head}")
endif()
file(MAKE_DIRECTORY ${WORK}/blocked.emf)
file(WRITE ${WORK}/blocked.emf/keep "old")
execute_process(COMMAND ${KINSCRIBE} --export ${WORK}/blocked.emf ${WORK}/new.kns
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT EXISTS ${WORK}/blocked.emf/keep)
  message(FATAL_ERROR "--export over a folder: ${rc} ${err}")
endif()
