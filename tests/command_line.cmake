# SPDX-License-Identifier: GPL-3.0-or-later
# --help and --version answer in Italian on standard output and end with 0, without a display
# (no DISPLAY, no WAYLAND_DISPLAY, no platform chosen), where the window could not open.
#   cmake -DPROGRAM=... -DNAME=... -DVERSION=... -P command_line.cmake

# answers(EXPECTED ARGUMENT...): the program given the arguments ends with 0, its standard output
# matches EXPECTED and it writes nothing to standard error.
function(answers expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                          ${PROGRAM} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 30)
  if(NOT code STREQUAL "0")
    message(SEND_ERROR "${ARGN}: ended with ${code}, not 0\n${errors}")
  elseif(NOT output MATCHES "${expected}")
    message(SEND_ERROR "${ARGN}: standard output does not match ${expected}:\n${output}")
  elseif(NOT errors STREQUAL "")
    message(SEND_ERROR "${ARGN}: wrote to standard error:\n${errors}")
  else()
    message(STATUS "${ARGN}: exit 0\n${output}")
  endif()
endfunction()

set(help "^Utilizzo: [^\n]*area-perimetro[^\n]* \\[opzioni\\]\n[^\n]*risolve un rettangolo.*\nOpzioni:\n")
set(options "-h, --help, -\\?  *Mostra questo aiuto ed esce\\.\n  -v, --version  *Mostra la versione ed esce\\.\n$")
set(version "^${NAME}, versione ${VERSION}\n$")
answers("${help}.*${options}" --help)
answers("${help}" -h)
answers("${help}" -?)
answers("${version}" --version)
answers("${version}" -v)
answers("${version}" -reverse --version) # the toolkit's option is not read as -r -e -v...
