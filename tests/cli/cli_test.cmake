# End-to-end check of the command line: convert a missing file fails with the
# message, --version and --help answer, --dump of a converted document works;
# GEDCOM export and import from the command line.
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
# An option beside a plain file name names no command: the usage, not a silent end.
foreach(call "--lang;en;${WORK}/missing.kns" "${WORK}/missing.kns;--legend")
  execute_process(COMMAND ${KINSCRIBE} ${call} ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "--help")
    message(FATAL_ERROR "${call}: ${rc} ${err}")
  endif()
endforeach()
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

# GEDCOM: a document exported without a window, the file imported back as a
# laid-out genogram with the same persons.
execute_process(COMMAND ${KINSCRIBE} --export ${WORK}/family.ged ${WORK}/new.kns RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/family.ged ged)
file(READ ${WORK}/family.ged hex HEX)
# "0 HEAD", CR LF, "1 SOUR Kinscribe" at the start (file(READ) drops the CRs
# from text, so the line ends are looked at in hexadecimal).
if(NOT rc EQUAL 0 OR NOT hex MATCHES "^3020484541440d0a3120534f5552204b696e736372696265"
   OR NOT hex MATCHES "0d0a$" OR NOT ged MATCHES "0 @I1@ INDI" OR NOT ged MATCHES "0 TRLR\n$")
  message(FATAL_ERROR "--export .ged: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --convert ${WORK}/family.ged ${WORK}/imported.kns --whole RESULT_VARIABLE rc ERROR_VARIABLE err)
execute_process(COMMAND ${KINSCRIBE} --dump ${WORK}/imported.kns OUTPUT_VARIABLE imported RESULT_VARIABLE rc2)
string(REGEX MATCHALL "0 @I[0-9]+@ INDI" individuals "${ged}")
string(REGEX MATCHALL "\"Id\": [0-9]+, \"Reserved\"" persons "${imported}")
list(LENGTH individuals n1)
list(LENGTH persons n2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR n1 EQUAL 0 OR NOT n1 EQUAL n2)
  message(FATAL_ERROR "--convert .ged: ${rc} ${err}; ${n1} individuals, ${n2} persons")
endif()
# Around one person: no generations up or down leaves that person, the
# siblings' and partners' generation only; the index person is CentralPerson.
execute_process(COMMAND ${KINSCRIBE} --convert ${WORK}/family.ged ${WORK}/one.kns --index @I1@ --generations 0,0
  RESULT_VARIABLE rc ERROR_VARIABLE err)
execute_process(COMMAND ${KINSCRIBE} --dump ${WORK}/one.kns OUTPUT_VARIABLE one RESULT_VARIABLE rc2)
string(REGEX MATCHALL "\"Id\": [0-9]+, \"Reserved\"" persons "${one}")
list(LENGTH persons n3)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR n3 EQUAL 0 OR NOT n3 LESS n2 OR NOT one MATCHES "\"CentralPerson\": 1,")
  message(FATAL_ERROR "--convert --index: ${rc} ${err}; ${n3} persons of ${n2}")
endif()
execute_process(COMMAND ${KINSCRIBE} --convert ${WORK}/family.ged ${WORK}/x.kns --index @NOBODY@
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "@NOBODY@")
  message(FATAL_ERROR "--convert --index of nobody: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --convert ${WORK}/family.ged ${WORK}/x.kns --generations 2
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "--convert --generations without a pair: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --convert ${WORK}/missing.ged ${WORK}/x.kns RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Ungültiger Dateiname oder Datei nicht gefunden.")
  message(FATAL_ERROR "--convert of a missing .ged: ${rc} ${err}")
endif()

# Encrypted documents: --encrypt and --decrypt give back the very same bytes;
# --dump and --convert read an encrypted input with --passphrase-file only.
file(WRITE ${WORK}/pass.txt "Grüße an alle\n")
file(WRITE ${WORK}/wrong.txt "falsch\n")
execute_process(COMMAND ${KINSCRIBE} --encrypt ${WORK}/new.kns ${WORK}/sealed.kns
  --passphrase-file ${WORK}/pass.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/sealed.kns head HEX LIMIT 16)
if(NOT rc EQUAL 0 OR NOT head STREQUAL "894b696e7363726962652d4372797074")
  message(FATAL_ERROR "--encrypt: ${rc} ${err} ${head}")
endif()
execute_process(COMMAND ${KINSCRIBE} --decrypt ${WORK}/sealed.kns ${WORK}/opened.kns
  --passphrase-file ${WORK}/pass.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
file(SHA256 ${WORK}/opened.kns b)
if(NOT rc EQUAL 0 OR NOT a STREQUAL b)
  message(FATAL_ERROR "--decrypt did not give back the plain bytes: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --dump ${WORK}/sealed.kns ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "--passphrase-file")
  message(FATAL_ERROR "--dump of an encrypted file without passphrase: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --dump ${WORK}/sealed.kns --passphrase-file ${WORK}/wrong.txt
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Passphrase ist falsch" OR NOT out STREQUAL "")
  message(FATAL_ERROR "--dump with a wrong passphrase: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --passphrase-file ${WORK}/pass.txt --dump ${WORK}/sealed.kns
  OUTPUT_VARIABLE sealeddump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT sealeddump STREQUAL new)
  message(FATAL_ERROR "--dump of an encrypted file: ${rc}")
endif()
# --convert keeps the encryption; --encrypt refuses what is no document.
execute_process(COMMAND ${KINSCRIBE} --convert ${WORK}/sealed.kns ${WORK}/sealed2.kns
  --passphrase-file ${WORK}/pass.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/sealed2.kns head HEX LIMIT 16)
if(NOT rc EQUAL 0 OR NOT head STREQUAL "894b696e7363726962652d4372797074")
  message(FATAL_ERROR "--convert of an encrypted file: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --encrypt ${WORK}/junk.kns ${WORK}/junk2.kns
  --passphrase-file ${WORK}/pass.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS ${WORK}/junk2.kns)
  message(FATAL_ERROR "--encrypt of junk: ${rc} ${err}")
endif()

# The whole drawing with its legend, in the language of the messages; without
# --legend there is none.
foreach(legend "--legend" "")
  execute_process(COMMAND ${KINSCRIBE} --lang en --export ${WORK}/whole.svg ${WORK}/new.kns ${legend}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(READ ${WORK}/whole.svg svg)
  string(FIND "${svg}" ">Legend<" at)
  string(FIND "${svg}" ">Man<" man)
  if(NOT rc EQUAL 0 OR (legend STREQUAL "" AND NOT at EQUAL -1) OR
     (NOT legend STREQUAL "" AND (at EQUAL -1 OR man EQUAL -1)))
    message(FATAL_ERROR "--export .svg ${legend}: ${rc} ${err} legend at ${at}")
  endif()
endforeach()

# Sheets and the listing as PDF from the program itself (the options reach
# the PDF path, not the whole-drawing export).
execute_process(COMMAND ${KINSCRIBE} --export ${WORK}/sheets.pdf ${WORK}/new.kns --sheets 2 --paper A3
  RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/sheets.pdf pdf LIMIT 5 HEX)
if(NOT rc EQUAL 0 OR NOT pdf STREQUAL "255044462d")  # "%PDF-"
  message(FATAL_ERROR "--export .pdf --sheets: ${rc} ${err}")
endif()
execute_process(COMMAND ${KINSCRIBE} --lang en --listing ${WORK}/listing.pdf ${WORK}/new.kns --landscape
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "Usage: kinscribe --export OUT.pdf")
  message(FATAL_ERROR "--listing with --landscape: ${rc} ${err}")
endif()
