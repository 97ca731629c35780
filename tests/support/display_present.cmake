# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CTest before the GUI tests: they draw real windows and need an X display.
if(NOT DEFINED ENV{DISPLAY} OR "$ENV{DISPLAY}" STREQUAL "")
  message(FATAL_ERROR "The GUI tests need an X display, and DISPLAY is not set. "
                      "Run them with ./dev test (a private Xvfb), or as: scripts/headless ctest")
endif()
