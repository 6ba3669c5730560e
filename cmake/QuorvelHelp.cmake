# Help files for the help manager: a Qt help project (.qhp) and the HTML pages it lists,
# compiled by qhelpgenerator into one compressed help file.
#
#   quorvel_add_help_file(TARGET quorvel_help QHP resources/help/quorvel.qhp
#                         OUTPUT ${QUORVEL_STAGE_DIR}/QUORVEL.HLP
#                         DEPENDS resources/help/general.html ...)
#
# The target is built with ALL. Every file that the project lists belongs in DEPENDS, so
# that changing a page rebuilds the help file; when DEPENDS is left out, the files beside
# the project are taken.

find_program(QUORVEL_QHELPGENERATOR qhelpgenerator
  HINTS /usr/lib/qt6/libexec ${QT6_INSTALL_PREFIX}/libexec
  DOC "Qt's help generator, which compiles .qhp projects")

function(quorvel_add_help_file)
  cmake_parse_arguments(ARG "" "TARGET;QHP;OUTPUT" "DEPENDS" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_QHP OR NOT ARG_OUTPUT)
    message(FATAL_ERROR "quorvel_add_help_file needs TARGET, QHP and OUTPUT")
  endif()
  if(NOT QUORVEL_QHELPGENERATOR)
    message(FATAL_ERROR "qhelpgenerator was not found; install qt6-tools-dev-tools")
  endif()
  get_filename_component(project_file ${ARG_QHP} ABSOLUTE)
  if(NOT project_file MATCHES "\\.qhp$")
    message(FATAL_ERROR "quorvel_add_help_file: the help project must end in .qhp: ${ARG_QHP}")
  endif()
  get_filename_component(project_dir ${project_file} DIRECTORY)
  set(depends ${ARG_DEPENDS})
  if(NOT depends)
    file(GLOB depends CONFIGURE_DEPENDS ${project_dir}/*.html ${project_dir}/*.css ${project_dir}/*.png)
  endif()
  get_filename_component(output_dir ${ARG_OUTPUT} DIRECTORY)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${QUORVEL_QHELPGENERATOR} ${project_file} -o ${ARG_OUTPUT}
    DEPENDS ${project_file} ${depends}
    WORKING_DIRECTORY ${project_dir}
    COMMENT "Compiling help file ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
