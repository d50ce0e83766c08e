# What `cmake --install` puts where, under any prefix and DESTDIR: the two programs in bin/
# (the main menu program as `tarvo`: a menu directory reaches it through a `tarvo.exe` link,
# which `menumaint-setup` makes), the set-up command, the manual pages, gzipped, in
# share/man, and the README, changelog and copyright in share/doc/menumaint.
include(GNUInstallDirs)

install(TARGETS menumaint menumaint_setup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Built as tarvo.exe for the hand-over in the build tree; install(PROGRAMS) can rename it
# but is left out of --strip, so it is stripped here as install(TARGETS) would.
install(PROGRAMS $<TARGET_FILE:tarvo> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME tarvo)
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tarvo\")
endif()")

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../src/platform/version.h version_line REGEX "kVersion = ")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" MENUMAINT_VERSION "${version_line}")

# Compressed as Debian wants them: the most, and without a time stamp, so that the same
# sources give the same bytes.
set(gzipped)
foreach(source man/menumaint.1 man/menumaint-setup.1 man/tarvo.1 man/tarvo-menus.5 packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/gzipped/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gzipped
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND gzipped ${output})
  if(name MATCHES "\\.([0-9])$")
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1})
  else()
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endforeach()
add_custom_target(gzipped_docs ALL DEPENDS ${gzipped})

install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
