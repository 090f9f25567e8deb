# The Windows program, cross-built by tools/windows/build.sh: a GUI subsystem executable with an
# icon and a version resource; beside it the Qt libraries, plugins and translations it needs, so
# that the program folder runs as it is; the portable zip (cpack -G ZIP) and the installer
# (cpack -G NSIS), both of the same tree: the portable layout, which under Program Files (not
# writable by the user) the program takes for the installed one.

set_target_properties(mediorka PROPERTIES WIN32_EXECUTABLE ON)
set(MEDIORKA_ICON ${CMAKE_SOURCE_DIR}/desktop/icons/mediorka.ico)
configure_file(src/app/mediorka.rc.in ${CMAKE_BINARY_DIR}/generated/mediorka.rc @ONLY)
target_sources(mediorka PRIVATE ${CMAKE_BINARY_DIR}/generated/mediorka.rc)

# The MinGW runtime and zlib, from Debian's MinGW-w64 packages.
set(mediorka_runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll zlib1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}")
    find_file(found_${dll} ${dll} PATHS /usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/lib
              /usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    set(found ${found_${dll}})
  endif()
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "${dll} not found (Debian: g++-mingw-w64-x86-64-posix, libz-mingw-w64)")
  endif()
  list(APPEND mediorka_runtime_dlls ${found})
endforeach()
# The folders the runtime libraries come from, for the tests run under Wine.
set(MEDIORKA_RUNTIME_DIRS)
foreach(dll ${mediorka_runtime_dlls})
  get_filename_component(dir ${dll} DIRECTORY)
  list(APPEND MEDIORKA_RUNTIME_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES MEDIORKA_RUNTIME_DIRS)

# Qt's translations are the same files on every system (Debian: qt6-translations-l10n).
find_file(MEDIORKA_QT_CS_QM qtbase_cs.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MEDIORKA_QT_CS_QM)
  message(FATAL_ERROR "qtbase_cs.qm not found (Debian: qt6-translations-l10n)")
endif()

# The program folder: libraries beside the executable, plugins in their folders, qt.conf.
set(mediorka_libraries Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport QuaZip::QuaZip)
set(mediorka_plugins
  platforms Qt6::QWindowsIntegrationPlugin
  styles Qt6::QWindowsVistaStylePlugin
  imageformats Qt6::QGifPlugin
  imageformats Qt6::QJpegPlugin
  imageformats Qt6::QICOPlugin)
set(deploy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mediorka_runtime_dlls}
    ${MEDIORKA_PROGRAM_DIR})
foreach(lib ${mediorka_libraries})
  list(APPEND deploy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
       $<TARGET_FILE:${lib}> ${MEDIORKA_PROGRAM_DIR})
  install(FILES $<TARGET_FILE:${lib}> DESTINATION .)
endforeach()
install(FILES ${mediorka_runtime_dlls} DESTINATION .)
while(mediorka_plugins)
  list(POP_FRONT mediorka_plugins folder plugin)
  list(APPEND deploy_commands
       COMMAND ${CMAKE_COMMAND} -E make_directory ${MEDIORKA_PROGRAM_DIR}/${folder}
       COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}>
               ${MEDIORKA_PROGRAM_DIR}/${folder})
  install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${folder})
endwhile()
file(WRITE ${CMAKE_BINARY_DIR}/generated/qt.conf "[Paths]\nPrefix=.\nPlugins=.\nTranslations=translations\n")
add_custom_command(TARGET mediorka POST_BUILD ${deploy_commands}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/generated/qt.conf
          ${MEDIORKA_PROGRAM_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MEDIORKA_PROGRAM_DIR}/translations
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MEDIORKA_QT_CS_QM}
          ${MEDIORKA_PROGRAM_DIR}/translations
  COMMENT "Placing the Qt libraries and plugins beside the program")

install(TARGETS mediorka RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/generated/qt.conf DESTINATION .)
install(FILES ${MEDIORKA_QT_CS_QM} DESTINATION translations)
install(DIRECTORY dist/ DESTINATION . PATTERN ".keep" EXCLUDE)
# The database folder ships empty.
install(DIRECTORY DESTINATION database)
# The libraries come with their symbols (Debian's libstdc++ alone is 23 MB): the zip and the
# installer take them stripped, as CPACK_STRIP_FILES does for the program.
install(CODE "
  file(GLOB_RECURSE dlls \"\${CMAKE_INSTALL_PREFIX}/*.dll\")
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_PACKAGE_NAME mediorka)
set(CPACK_PACKAGE_VENDOR ${MEDIORKA_COMPANY})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Catalogue of a media collection and a small lending library")
set(CPACK_PACKAGE_FILE_NAME mediorka-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mediorka)
# One uninstall entry and one Start menu folder, "Mediorka", whatever the version: a newer
# installer finds the older program and uninstalls it first.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Mediorka)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The installer: 64-bit and Unicode (Czech texts), under Program Files, a Start menu entry; the
# uninstaller removes the program's files only, never the user's data in %LOCALAPPDATA%.
set(CPACK_NSIS_DEFINES "  Unicode true\n  Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Mediorka ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Mediorka")
set(CPACK_NSIS_MUI_ICON ${MEDIORKA_ICON})
set(CPACK_NSIS_MUI_UNIICON ${MEDIORKA_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME mediorka.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${MEDIORKA_HOMEPAGE})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_PACKAGE_EXECUTABLES mediorka Mediorka)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# No licence page: the program ships no licence text of its own, and CPack's stand-in says so.
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# The installer's file name says what it is: mediorka-<version>-win64-setup.exe; the folder
# the zip unpacks into is no matter for it.
file(WRITE ${CMAKE_BINARY_DIR}/generated/cpack-options.cmake
     "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n"
     "  set(CPACK_PACKAGE_FILE_NAME \"mediorka-${PROJECT_VERSION}-win64-setup\")\n"
     "  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)\n"
     "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/generated/cpack-options.cmake)
include(CPack)

# The tests run under Wine: CTest starts each test program through wine-run.sh.
set(MEDIORKA_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
list(JOIN MEDIORKA_RUNTIME_DIRS ";Z:" MEDIORKA_WINE_RUNTIME_DIRS)
configure_file(tools/windows/wine-run.sh.in ${CMAKE_BINARY_DIR}/generated/wine-run.sh.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/wine-run.sh INPUT ${CMAKE_BINARY_DIR}/generated/wine-run.sh.in
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                      WORLD_EXECUTE)
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()
