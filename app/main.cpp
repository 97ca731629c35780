#include "runtime/startup.h"
#include "ui/project.h"

int main(int argc, char *argv[]) { return runtime::start(argc, argv, ui::projectDescription()); }
