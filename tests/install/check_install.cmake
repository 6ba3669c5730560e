# Installs BUILD_DIR into PREFIX (emptied first) and fails unless every file is there.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing failed: ${result}")
endif()

set(expected
  quorvel
  quorvel-gen
  libwemblet.so
  QUORVEL.DAT
  QUORVEL.HLP
  simple/part.idl
  common/part.def
  share/applications/quorvel.desktop
  share/icons/hicolor/16x16/apps/quorvel.png
  share/icons/hicolor/32x32/apps/quorvel.png
  share/icons/hicolor/48x48/apps/quorvel.png
  share/icons/hicolor/64x64/apps/quorvel.png
  share/icons/hicolor/128x128/apps/quorvel.png
  share/icons/hicolor/256x256/apps/quorvel.png
  share/icons/hicolor/scalable/apps/quorvel.svg
  share/metainfo/example.quorvel.Quorvel.metainfo.xml
  share/man/man1/quorvel.1.gz
  share/man/man1/quorvel-gen.1.gz
  share/man/man5/quorvel-catalogue.5.gz
  share/bash-completion/completions/quorvel-gen)
set(missing "")
foreach(relative ${expected})
  if(NOT EXISTS "${PREFIX}/${relative}")
    list(APPEND missing "${relative}")
  endif()
endforeach()
if(missing)
  file(GLOB_RECURSE present RELATIVE "${PREFIX}" "${PREFIX}/*")
  message(FATAL_ERROR "missing from the installation: ${missing}\ninstalled: ${present}")
endif()

# The installed program runs from the folder, with nothing from the build tree.
# Without --catalogue it must find the installed catalogue beside itself.
execute_process(COMMAND "${PREFIX}/quorvel-gen" list
                RESULT_VARIABLE listed OUTPUT_VARIABLE templates ERROR_VARIABLE errors)
if(NOT listed EQUAL 0 OR NOT templates MATCHES "^0\t")
  message(FATAL_ERROR "the installed quorvel-gen cannot list the installed catalogue: ${listed} ${errors}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
