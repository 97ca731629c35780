// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"
#include "project.h"
#include "startup.h"

int main(int argc, char *argv[]) { return runtime::start<ui::Form1>(argc, argv, app::projectDescription()); }
