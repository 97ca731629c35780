// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace runtime {

// Registers the faces the program carries inside itself (in a browser, which offers no system
// faces): every font file among its resources under ":/faces".
void addEmbeddedFaces();

// What the font choice knows of a face: its family name, whether it is drawn smoothly at every
// size (an outline face; a bitmap face, such as a raster .fon on Windows, is not), and whether
// its width fits the interface (widthFitsInterface).
struct FontFace {
  QString family;
  bool smoothlyScalable = false;
  bool widthFits = false;
};

// The faces the window may be drawn in, the most wanted first: "MS Sans Serif", "Microsoft Sans
// Serif", then faces of similar width (Liberation Sans and Arimo share Arial's metrics), Arial.
QStringList interfaceFamilyCandidates();

// The choice, over what the system says of its faces: the first candidate that the system lists
// under its own name (in any letter case), smoothly scalable and of a width that fits; otherwise
// the first face offered for a candidate's name (fontconfig's aliases: offeredFor tells what is
// drawn for a name) that is smoothly scalable and fits; otherwise an empty string.
QString chooseInterfaceFamily(const QList<FontFace> &listed,
                              const std::function<FontFace(const QString &)> &offeredFor);

// The face every control uses: chooseInterfaceFamily over the system's faces, the system's
// sans-serif face as the last resort. The name returned is that of the face actually drawn.
QString interfaceFontFamily();

// Whether a face is as wide as the interface faces: the window's widest caption, set in it, is
// within a few percent of its length in Arial.
bool widthFitsInterface(const QString &family);

// The interface face at a size in points (taken at the 96 DPI reference) and a weight
// (400 regular, 700 bold). A face the program carries is hinted as on the desktop.
QFont interfaceFont(double points, int weight);

} // namespace runtime
