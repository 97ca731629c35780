// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace runtime {

// Registers the faces the program carries inside itself (in a browser, which offers no system
// faces): every font file among its resources under ":/faces".
void addEmbeddedFaces();

// The face every control uses: "MS Sans Serif" where the system has it, otherwise the first
// present of a few faces of similar width (Liberation Sans and Arimo share Arial's metrics), and
// the system's sans-serif face as the last resort. A wanted name that the system only knows as
// an alias (fontconfig offering another face under it) counts when that face's width fits.
// The name returned is that of the face actually drawn.
QString interfaceFontFamily();

// Whether a face is as wide as the interface faces: the window's widest caption, set in it, is
// within a few percent of its length in Arial.
bool widthFitsInterface(const QString &family);

// The interface face at a size in points (taken at the 96 DPI reference) and a weight
// (400 regular, 700 bold). A face the program carries is hinted as on the desktop.
QFont interfaceFont(double points, int weight);

} // namespace runtime
