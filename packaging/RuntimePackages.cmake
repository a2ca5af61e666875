# cmake -P, after the program is linked: which Debian packages the program needs at run time.
# dpkg-shlibdeps names those of the libraries it and its modules link; Qt loads some parts as
# plugins, which no link shows, so each linked Qt library brings the packages of the plugins the
# program uses: the Wayland platform, and the SQLite driver when the SQL module is linked. The
# certificates HTTPS checks against come with libcurl, which only recommends them. The design's
# fonts and Qt's Spanish texts are needed whatever is linked.
#
# In:  PROGRAM, MODULES (the modules it loads, separated by colons), OUTPUT_DIR, SOURCE_DIR,
#      PROJECT_VERSION, HomePageAddress.
# Out: OUTPUT_DIR/extra-depends.txt (the packages to add to the .deb's Depends), and the portable
#      folder's launcher tecleon.sh and LEEME.txt, which name every package to install.
cmake_minimum_required(VERSION 3.25)

set(scratch ${OUTPUT_DIR}/shlibdeps)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/debian)
file(TOUCH ${scratch}/debian/control)
string(REPLACE ":" ";" modules "${MODULES}")
set(executables ${PROGRAM} ${modules})
list(TRANSFORM executables PREPEND -e)
execute_process(COMMAND dpkg-shlibdeps -O ${executables}
    WORKING_DIRECTORY ${scratch}
    OUTPUT_VARIABLE shlibs ERROR_VARIABLE shlibs_errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${PROGRAM} ${modules}:\n${shlibs_errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" shlibs "${shlibs}")
string(REGEX REPLACE "\\([^)]*\\)" "" shlibs "${shlibs}")
string(REGEX REPLACE "[ \n]" "" shlibs "${shlibs}")
string(REPLACE "," ";" linked "${shlibs}")

set(extra fonts-liberation2 qt6-translations-l10n)
if("libqt6gui6" IN_LIST linked)
    list(APPEND extra qt6-wayland)
endif()
if("libqt6sql6" IN_LIST linked)
    list(APPEND extra libqt6sql6-sqlite)
endif()
if("libcurl4" IN_LIST linked)
    list(APPEND extra ca-certificates)
endif()

list(JOIN extra ", " extra_depends)
file(WRITE ${OUTPUT_DIR}/extra-depends.txt "${extra_depends}")

set(all ${linked} ${extra})
list(REMOVE_ITEM all libc6 libgcc-s1 libstdc++6)
list(JOIN all " " TECLEON_RUNTIME_PACKAGES_LINE)
configure_file(${SOURCE_DIR}/tecleon.sh.in ${OUTPUT_DIR}/portable/tecleon.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
configure_file(${SOURCE_DIR}/LEEME.txt.in ${OUTPUT_DIR}/portable/LEEME.txt @ONLY)
