# The file types as other programs see them: shared-mime-info (through gio)
# and file(1) with the shipped magic tell a plain and an encrypted document
# apart by their first bytes, whatever the file's name.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${MAKE_SAMPLES} ${WORK}/samples RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "making samples: ${rc}")
endif()
set(encrypted ${WORK}/samples/sealed/doc_3.kns)
file(COPY_FILE ${encrypted} ${WORK}/encrypted.bin)
file(COPY_FILE ${WORK}/samples/document/v209_3.kns ${WORK}/plain.bin)
# file: expected type | the start of file(1)'s description
set(cases
  "${encrypted}|application/x-kinscribe-encrypted|encrypted Kinscribe document, container format 1"
  "${WORK}/encrypted.bin|application/x-kinscribe-encrypted|encrypted Kinscribe document"
  "${SOURCE}/data/samples/familie.kns|application/x-kinscribe|Kinscribe document, Version 2.10"
  "${WORK}/samples/document/v101_3.kns|application/x-kinscribe|Kinscribe document, Version 1.01"
  "${WORK}/samples/document/v102_3.kns|application/x-kinscribe|Kinscribe document, Version 1.02"
  "${WORK}/plain.bin|application/x-kinscribe|Kinscribe document, Version 2.09")

function(require what)
  find_program(found_${what} ${what})
  if(NOT found_${what})
    if(CI)
      message(FATAL_ERROR "${what} missing")
    endif()
    message(STATUS "${what} missing: its part is left out")
  endif()
  set(${what} ${found_${what}} PARENT_SCOPE)
endfunction()
require(file)
require(gio)
require(update-mime-database)

# file(1) with our magic before the system's, as /etc/magic would put it.
if(file)
  set(magic ${SOURCE}/data/file/kinscribe:/usr/share/misc/magic)
  foreach(c ${cases})
    string(REPLACE "|" ";" c "${c}")
    list(GET c 0 f)
    list(GET c 1 type)
    list(GET c 2 description)
    execute_process(COMMAND ${file} -b -m ${magic} ${f} OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(FIND "${out}" "${description}" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "file ${f}: \"${out}\", expected \"${description}\"")
    endif()
    execute_process(COMMAND ${file} -b --mime-type -m ${magic} ${f} OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT out STREQUAL type)
      message(FATAL_ERROR "file --mime-type ${f}: ${out}, expected ${type}")
    endif()
  endforeach()
endif()

# shared-mime-info with the package's MIME file, as an installation has it.
if(gio AND update-mime-database)
  file(MAKE_DIRECTORY ${WORK}/share/mime/packages)
  file(COPY_FILE ${SOURCE}/data/desktop/kinscribe-mime.xml ${WORK}/share/mime/packages/kinscribe.xml)
  execute_process(COMMAND ${update-mime-database} ${WORK}/share/mime RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "update-mime-database: ${rc}")
  endif()
  foreach(c ${cases})
    string(REPLACE "|" ";" c "${c}")
    list(GET c 0 f)
    list(GET c 1 type)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/share XDG_DATA_DIRS=/usr/share
      ${gio} info -a standard::content-type ${f} OUTPUT_VARIABLE out)
    if(NOT out MATCHES "standard::content-type: ${type}\n")
      message(FATAL_ERROR "gio ${f}: ${out}, expected ${type}")
    endif()
  endforeach()
endif()
