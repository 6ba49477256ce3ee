# Runs after installation: the desktop learns the new document type and menu
# entry at once. Skipped for staged installs (DESTDIR), where packaging does it.
if("$ENV{DESTDIR}" STREQUAL "" AND DEFINED KINSCRIBE_INSTALL_DATADIR)
  find_program(update_mime update-mime-database)
  find_program(update_desktop update-desktop-database)
  if(update_mime)
    execute_process(COMMAND ${update_mime} "${KINSCRIBE_INSTALL_DATADIR}/mime")
  endif()
  if(update_desktop)
    execute_process(COMMAND ${update_desktop} "${KINSCRIBE_INSTALL_DATADIR}/applications")
  endif()
endif()
