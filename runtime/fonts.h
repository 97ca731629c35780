#pragma once

#include <QFont>
#include <QString>

namespace runtime {

// The face every control uses: "MS Sans Serif" where the system has it, otherwise the first
// present of a few faces of similar width (Liberation Sans and Arimo share Arial's metrics), and
// the system's sans-serif face as the last resort.
QString interfaceFontFamily();

// The interface face at a size in points (taken at the 96 DPI reference) and a weight
// (400 regular, 700 bold).
QFont interfaceFont(double points, int weight);

} // namespace runtime
