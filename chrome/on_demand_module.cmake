# Modules the program loads through OnDemandModule: written beside the program in the build
# tree, installed into the library folder of the installed tree and beside the program in the
# portable folder (packaging/ installs every module listed in the TECLEON_MODULES property).
include(GNUInstallDirs)
set(TECLEON_MODULES_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/tecleon)
file(RELATIVE_PATH TECLEON_MODULES_FROM_PROGRAM /${CMAKE_INSTALL_BINDIR} /${TECLEON_MODULES_INSTALL_DIR})

# tecleon_on_demand_module(target file_base): target becomes the module file_base.so. Archives
# linked into it stay private to it (each module and the program keep their own copies), and
# only the libraries it really uses are recorded as needed.
function(tecleon_on_demand_module target file_base)
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file_base}
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--as-needed -Wl,--no-undefined)
    set_property(GLOBAL APPEND PROPERTY TECLEON_MODULES ${target})
endfunction()
