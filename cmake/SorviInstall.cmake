# Installing: the whole program folder goes to lib/sorvi (the programs find everything
# beside them), with links in bin, a desktop entry and an icon. A system-wide installation
# cannot be written, so the main program then keeps each user's files in a folder of the
# user's own (see src/mainwindow/user_program_folder.h). `scripts/package.sh` makes the
# Debian package from these rules.
include(GNUInstallDirs)
# Not the multiarch library folder: the desktop entry and the updater name this one.
set(SORVI_INSTALL_FOLDER lib/sorvi)
# The sample master files and database (scripts/package.sh makes them); none by default.
set(SORVI_SAMPLE_FOLDER "" CACHE PATH "Folder of the sample data to install")

install(TARGETS SORVIWIN Update sorvi tume01
        RUNTIME DESTINATION ${SORVI_INSTALL_FOLDER}
        LIBRARY DESTINATION ${SORVI_INSTALL_FOLDER})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ DESTINATION ${SORVI_INSTALL_FOLDER}
        FILES_MATCHING PATTERN "*.BMP" PATTERN "*.bmp" PATTERN "KOMATYPE.DAT" PATTERN "Zadavu.ttf"
        PATTERN "html/*" PATTERN "web/*" PATTERN "VOLQUEN.WAV" PATTERN "WAV[123]/*.wav"
        # Test fixtures and the user's own files of a development run stay out.
        PATTERN "Kifu" EXCLUDE PATTERN "tmp*" EXCLUDE)
if(SORVI_SAMPLE_FOLDER)
  install(DIRECTORY ${SORVI_SAMPLE_FOLDER}/ DESTINATION ${SORVI_INSTALL_FOLDER})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/sorviwin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/bin/sorviwin.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
foreach(program SORVIWIN sorvi)
  string(TOLOWER ${program} link)
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${SORVI_INSTALL_FOLDER}/${program}
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${link}\" SYMBOLIC)")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shogi game record database")
set(CPACK_PACKAGE_DESCRIPTION
    "Keeps collections of shogi game records, lists and searches them, replays them on a drawn board, enters and prints records, and solves mate problems.")
set(CPACK_PACKAGE_CONTACT "Sorvi developers <sorvi@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Needed at run time but not linked: the Japanese fonts, Qt's Japanese texts and its
# display plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipaexfont-mincho, fonts-ipaexfont-gothic, qt6-translations-l10n, qt6-qpa-plugins")
include(CPack)
