# Where the installation puts things, and the Debian package made from it.
#
# By default an installation is one self-contained folder: the programs at its top with
# their catalogue, templates, help and Wemblet, and the desktop files under share/. With
# QUORVEL_SYSTEM_LAYOUT the same install rules lay it out for /usr instead: that folder
# becomes lib/quorvel, bin gets links to the two programs, and Debian's documentation
# files come along. Only such a build tree can make the package (cpack -G DEB).
#
# The program finds its files through /proc/self/exe, which names the link's target, so a
# link in bin still finds them in lib/quorvel.

option(QUORVEL_SYSTEM_LAYOUT "Install for /usr: the program folder in lib/quorvel, links in bin" OFF)

if(QUORVEL_SYSTEM_LAYOUT)
  set(QUORVEL_PROGRAM_DESTINATION lib/quorvel)
  if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
  endif()
else()
  set(QUORVEL_PROGRAM_DESTINATION .)
endif()

set(QUORVEL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(QUORVEL_PACKAGING_BINARY_DIR ${PROJECT_BINARY_DIR}/packaging)
# lintian wants files readable by all and directories 0755, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian installs man pages and changelogs compressed, without a time stamp in the header.
find_program(QUORVEL_GZIP gzip REQUIRED)
function(quorvel_compressed source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVEL_PACKAGING_BINARY_DIR}
    COMMAND ${QUORVEL_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endfunction()

set(man_pages quorvel.1 quorvel-gen.1 quorvel-catalogue.5)
set(package_outputs)
foreach(page ${man_pages})
  quorvel_compressed(${QUORVEL_PACKAGING_DIR}/${page} ${QUORVEL_PACKAGING_BINARY_DIR}/${page}.gz)
  list(APPEND package_outputs ${QUORVEL_PACKAGING_BINARY_DIR}/${page}.gz)
  string(REGEX MATCH "[0-9]$" section ${page})
  install(FILES ${QUORVEL_PACKAGING_BINARY_DIR}/${page}.gz DESTINATION share/man/man${section})
endforeach()
install(FILES ${QUORVEL_PACKAGING_DIR}/quorvel-gen.bash-completion
        DESTINATION share/bash-completion/completions RENAME quorvel-gen)
install(FILES ${QUORVEL_PACKAGING_DIR}/example.quorvel.Quorvel.metainfo.xml DESTINATION share/metainfo)

if(QUORVEL_SYSTEM_LAYOUT)
  # Relative links, so the staged tree and the installed one both resolve.
  file(MAKE_DIRECTORY ${QUORVEL_PACKAGING_BINARY_DIR}/bin)
  foreach(program quorvel quorvel-gen)
    file(CREATE_LINK ../${QUORVEL_PROGRAM_DESTINATION}/${program} ${QUORVEL_PACKAGING_BINARY_DIR}/bin/${program}
         SYMBOLIC)
    install(FILES ${QUORVEL_PACKAGING_BINARY_DIR}/bin/${program} DESTINATION bin)
  endforeach()

  quorvel_compressed(${QUORVEL_PACKAGING_DIR}/changelog ${QUORVEL_PACKAGING_BINARY_DIR}/changelog.gz)
  quorvel_compressed(${PROJECT_SOURCE_DIR}/README.md ${QUORVEL_PACKAGING_BINARY_DIR}/README.md.gz)
  list(APPEND package_outputs ${QUORVEL_PACKAGING_BINARY_DIR}/changelog.gz ${QUORVEL_PACKAGING_BINARY_DIR}/README.md.gz)
  install(FILES ${QUORVEL_PACKAGING_DIR}/copyright ${QUORVEL_PACKAGING_BINARY_DIR}/changelog.gz
                ${QUORVEL_PACKAGING_BINARY_DIR}/README.md.gz
          DESTINATION share/doc/quorvel)
  install(FILES ${QUORVEL_PACKAGING_DIR}/quorvel.lintian-overrides
          DESTINATION share/lintian/overrides RENAME quorvel)
endif()
add_custom_target(quorvel_package_files ALL DEPENDS ${package_outputs})

if(QUORVEL_SYSTEM_LAYOUT)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME quorvel)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT "Quorvel developers <developers@quorvel.example>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop code generator for software components")
  set(CPACK_PACKAGE_DESCRIPTION
      "Quorvel creates the source files of a new component from a template. You pick\n"
      "a template from the catalogue, describe the component on three notebook pages,\n"
      "and Generate expands every file of the template into a new directory,\n"
      "replacing markers in file contents and file names.\n"
      "\n"
      "The package also contains quorvel-gen, which runs the same generator from\n"
      "scripts and build pipelines, a sample template catalogue, and Wemblet, the\n"
      "resource library of the sample container part.")
  string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvel.example/)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # The libraries come from the binaries. Qt Help keeps its index in SQLite through a
  # driver plugin that Qt loads at run time, so no binary names it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6sql6-sqlite)
  include(CPack)
endif()
