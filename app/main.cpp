// SPDX-License-Identifier: GPL-3.0-or-later
#include "project.h"
#include "startup.h"

int main(int argc, char *argv[]) { return runtime::start(argc, argv, ui::projectDescription()); }
