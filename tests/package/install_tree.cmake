# What "cmake --install" puts into a prefix: the program, its data, the
# desktop entry, the MIME package file, AppStream metadata, man pages and the
# manual, and none of the shared MIME database's cache files, which belong to
# shared-mime-info. The metadata is validated, the man pages are formatted
# and name every option of "--help".
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install: ${rc} ${err}")
endif()
file(GLOB_RECURSE installed RELATIVE ${WORK}/prefix ${WORK}/prefix/*)

set(wanted
  bin/kinscribe
  share/applications/kinscribe.desktop
  share/mime/packages/kinscribe.xml
  share/file/kinscribe
  share/icons/hicolor/scalable/apps/kinscribe.svg
  share/icons/hicolor/scalable/mimetypes/application-x-kinscribe.svg
  share/metainfo/org.kinscribe.Kinscribe.metainfo.xml
  share/man/man1/kinscribe.1.gz
  share/man/de/man1/kinscribe.1.gz
  share/doc/kinscribe/copyright
  share/doc/kinscribe/changelog.gz
  share/kinscribe/Symbole/Herz.bmp
  share/doc/kinscribe/de/handbuch.md
  share/doc/kinscribe/en/manual.md
  share/doc/kinscribe/images/hauptfenster.png
  ${EXTRA_WANTED})
foreach(f ${wanted})
  if(NOT f IN_LIST installed)
    message(FATAL_ERROR "not installed: ${f}\ninstalled: ${installed}")
  endif()
endforeach()
foreach(f ${installed})
  # Under share/mime only the package file; no mimeinfo.cache beside the entry.
  if((f MATCHES "^share/mime/" AND NOT f STREQUAL "share/mime/packages/kinscribe.xml")
     OR f MATCHES "^share/applications/mimeinfo.cache$" OR f MATCHES "icon-theme.cache$")
    message(FATAL_ERROR "a shared cache file is installed: ${f}")
  endif()
endforeach()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
    ${WORK}/prefix/share/metainfo/org.kinscribe.Kinscribe.metainfo.xml
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${out}")
  endif()
elseif(CI)
  message(FATAL_ERROR "appstreamcli missing")
endif()
find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${WORK}/prefix/share/applications/kinscribe.desktop
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()

# Every option of the usage text is explained in both man pages.
execute_process(COMMAND ${KINSCRIBE} --help OUTPUT_VARIABLE usage)
string(REGEX MATCHALL "--[a-z]+" options "${usage}")
list(REMOVE_DUPLICATES options)
list(LENGTH options n)
if(n LESS 10)
  message(FATAL_ERROR "--help names only ${n} options: ${usage}")
endif()
find_program(MAN man)
if(MAN)
  foreach(page man/man1 man/de/man1)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=100
      ${MAN} --warnings -l ${WORK}/prefix/share/${page}/kinscribe.1.gz
      RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
    if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
      message(FATAL_ERROR "man -l ${page}: ${rc} ${warnings}")
    endif()
    foreach(o ${options})
      if(NOT text MATCHES "${o}")
        message(FATAL_ERROR "${page} does not explain ${o}")
      endif()
    endforeach()
  endforeach()
elseif(CI)
  message(FATAL_ERROR "man missing")
endif()
