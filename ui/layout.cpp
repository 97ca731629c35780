// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include "app_config.h"

namespace ui {

using namespace runtime;
using enum runtime::ControlType;

namespace {
// Holds the window's whole appearance as constant data: fonts, the form's description and a table
// of control records that Form1 passes to its base class. No code here places anything; the form's
// constructor receives the description and the table together. Records refer to one another by
// name in plain strings, as do the form's option group and Form1's lookups, so the compiler cannot
// notice a renamed control. The fonts come first because the description and the records use them,
// and the table comes before the reference that publishes it.
constexpr FontSpec WindowFont{13.5};
// For the small print: the credit line and the letters b and h beside the drawn rectangle.
constexpr FontSpec Regular8{8.25};
// Shared by the input boxes, the formula and operand boxes and the red hint in Label7. Text5 and
// Text14, which head the two working rows, name no font and so take their type's default.
constexpr FontSpec Regular12{12};
// The second value is the weight. Only the two result boxes, Text13 and Text22, use this font,
// together with red text on the peach background, so a change here alters both results and nothing
// else.
constexpr FontSpec Bold12{12, 700};
// Used by the heading Label1 and the AZZERA button, whose record is 615 high against 495 for
// CALCOLA, which names no font.
constexpr FontSpec Regular18{18};
} // namespace

// The sizes are twips, as in the records: at 15 twips to a pixel (96 dpi) the client area is 11835
// / 15 = 789 by 8085 / 15 = 539 pixels. Controls have to end inside it; CALCOLA reaches furthest
// right, at 9840 + 1575 = 11415, and the credit line furthest down, at 7680 + 255 = 7935. The
// group's description is the name of a control, Label7, whose caption tells how to choose an
// option, so renaming that label means changing this string too.
const FormDescription Form1Description = {
    .caption = u"Area e Perimetro nei Vescardini",
    .clientWidth = 11835,
    .clientHeight = 8085,
    .background = White,
    .font = WindowFont,
    .optionGroupName = u"Grandezze note",
    .optionGroupDescription = u"Label7",
};

// Twips; for the lines, left/top/width/height are x1, y1, x2, y2. What a record leaves out is
// its type's default. The compiler counts the records: one missing or one too many does not
// compile.
namespace {
// clang-format off
const auto Records = std::to_array<ControlRecord>({
  {.type = OptionButton, .name = u"Option5", .left = 8520, .top = 4080, .width = 495, .height = 495, .background = White, .tabIndex = 39, .accessibleLabel = u"Label6(4)"},
  {.type = OptionButton, .name = u"Option4", .left = 8520, .top = 3360, .width = 495, .height = 495, .background = White, .tabIndex = 38, .accessibleLabel = u"Label5(3)"},
  {.type = OptionButton, .name = u"Option3", .left = 8520, .top = 2640, .width = 495, .height = 495, .background = White, .tabIndex = 37, .accessibleLabel = u"Label4(2)"},
  {.type = OptionButton, .name = u"Option2", .left = 8520, .top = 1920, .width = 495, .height = 495, .background = White, .tabIndex = 36, .accessibleLabel = u"Label3(1)"},
  {.type = OptionButton, .name = u"Option1", .left = 8520, .top = 1200, .width = 495, .height = 495, .background = White, .tabIndex = 35, .accessibleLabel = u"Label2(0)"},
  {.type = TextBox, .name = u"Text3",  .left = 5400,  .top = 4920, .width = 1815, .height = 375, .font = Regular12, .tabIndex = 34, .accessibleName = u"Seconda grandezza nota"},
  {.type = TextBox, .name = u"Text1",  .left = 2640,  .top = 4920, .width = 1935, .height = 375, .font = Regular12, .tabIndex = 33, .accessibleName = u"Prima grandezza nota"},
  {.type = TextBox, .name = u"Text14", .left = 480,   .top = 6480, .width = 2055, .height = 405, .background = Peach, .tabIndex = 32, .accessibleName = u"Riga 2"},
  {.type = TextBox, .name = u"Text5",  .left = 480,   .top = 5880, .width = 2055, .height = 375, .background = Peach, .tabIndex = 31, .accessibleName = u"Riga 1"},
  {.type = TextBox, .name = u"Text22", .left = 10080, .top = 6480, .width = 1215, .height = 375, .background = Peach, .foreground = Red, .font = Bold12, .tabIndex = 28, .accessibleName = u"risultato", .accessibleRow = u"Text14"},
  {.type = TextBox, .name = u"Text21", .left = 8280,  .top = 6480, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 27, .accessibleName = u"uguale", .accessibleRow = u"Text14"},
  {.type = TextBox, .name = u"Text20", .left = 7680,  .top = 6480, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 26, .accessibleName = u"terzo valore", .accessibleRow = u"Text14"},
  {.type = TextBox, .name = u"Text19", .left = 7080,  .top = 6480, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 25, .accessibleName = u"seconda operazione", .accessibleRow = u"Text14"},
  {.type = TextBox, .name = u"Text18", .left = 6480,  .top = 6480, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 24, .accessibleName = u"secondo valore", .accessibleRow = u"Text14"},
  {.type = TextBox, .name = u"Text17", .left = 5880,  .top = 6480, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 23, .accessibleName = u"operazione", .accessibleRow = u"Text14"},
  {.type = TextBox, .name = u"Text16", .left = 5280,  .top = 6480, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 22, .accessibleName = u"primo valore", .accessibleRow = u"Text14"},
  {.type = TextBox, .name = u"Text15", .left = 2640,  .top = 6480, .width = 2415, .height = 375, .font = Regular12, .tabIndex = 21, .accessibleName = u"formula", .accessibleRow = u"Text14"},
  {.type = TextBox, .name = u"Text13", .left = 10080, .top = 5880, .width = 1215, .height = 375, .background = Peach, .foreground = Red, .font = Bold12, .tabIndex = 20, .accessibleName = u"risultato", .accessibleRow = u"Text5"},
  {.type = TextBox, .name = u"Text12", .left = 8280,  .top = 5880, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 19, .accessibleName = u"uguale", .accessibleRow = u"Text5"},
  {.type = TextBox, .name = u"Text11", .left = 7680,  .top = 5880, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 18, .accessibleName = u"terzo valore", .accessibleRow = u"Text5"},
  {.type = TextBox, .name = u"Text10", .left = 7080,  .top = 5880, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 17, .accessibleName = u"seconda operazione", .accessibleRow = u"Text5"},
  {.type = TextBox, .name = u"Text9",  .left = 6480,  .top = 5880, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 16, .accessibleName = u"secondo valore", .accessibleRow = u"Text5"},
  {.type = TextBox, .name = u"Text8",  .left = 5880,  .top = 5880, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 15, .accessibleName = u"operazione", .accessibleRow = u"Text5"},
  {.type = TextBox, .name = u"Text7",  .left = 5280,  .top = 5880, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 14, .accessibleName = u"primo valore", .accessibleRow = u"Text5"},
  {.type = TextBox, .name = u"Text6",  .left = 2640,  .top = 5880, .width = 2415, .height = 375, .font = Regular12, .tabIndex = 13, .accessibleName = u"formula", .accessibleRow = u"Text5"},
  {.type = CommandButton, .name = u"Command2", .caption = u"CALCOLA", .left = 9840, .top = 4800, .width = 1575, .height = 495, .tabIndex = 12, .accessibleDescription = u"Calcola le due grandezze mancanti"},
  {.type = TextBox, .name = u"Text4",  .left = 7320,  .top = 4920, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 11, .accessibleName = u"valore", .accessibleRow = u"Text3"},
  {.type = TextBox, .name = u"Text2",  .left = 4680,  .top = 4920, .width = 495,  .height = 375, .font = Regular12, .tabIndex = 10, .accessibleName = u"valore", .accessibleRow = u"Text1"},
  {.type = CommandButton, .name = u"Command1", .caption = u"AZZERA", .left = 9720, .top = 1200, .width = 1575, .height = 615, .font = Regular18, .tabIndex = 8, .accessibleDescription = u"Svuota tutte le caselle"},
  {.type = Label, .name = u"Label8",  .caption = u"Inserisci i dati", .left = 480, .top = 4920, .width = 1935, .height = 375, .background = LightBlue, .foreground = Blue, .tabIndex = 30},
  {.type = Label, .name = u"Label13", .caption = settings::CreditLine, .left = 480, .top = 7680, .width = 1335, .height = 255, .background = White, .font = Regular8, .tabIndex = 29},
  {.type = Label, .name = u"Label7",  .caption = u"Scegli l'opzione Deselezionando e Selezionando", .left = 9600, .top = 2280, .width = 1815, .height = 1335, .background = WindowBackground, .foreground = Red, .font = Regular12, .tabIndex = 9},
  {.type = Label, .name = u"Label6", .index = 4, .caption = u"Conosci Perimetro (p) e Altezza (h) ?", .left = 3360, .top = 4080, .width = 4935, .height = 375, .background = White, .tabIndex = 7},
  {.type = Label, .name = u"Label5", .index = 3, .caption = u"Conosci Perimetro (p) e Base (b) ?",    .left = 3360, .top = 3360, .width = 4935, .height = 375, .background = White, .tabIndex = 6},
  {.type = Label, .name = u"Label4", .index = 2, .caption = u"Conosci Area (A) e Altezza (h) ?",      .left = 3360, .top = 2640, .width = 4935, .height = 375, .background = White, .tabIndex = 5},
  {.type = Label, .name = u"Label3", .index = 1, .caption = u"Conosci Area (A) e Base (b) ?",         .left = 3360, .top = 1920, .width = 4935, .height = 375, .background = White, .tabIndex = 4},
  {.type = Label, .name = u"Label2", .index = 0, .caption = u"Conosci Base (b) e Altezza (h) ?",      .left = 3360, .top = 1200, .width = 4935, .height = 375, .background = White, .tabIndex = 3},
  {.type = Line,  .name = u"Line2", .left = 480, .top = 3240, .width = 2280, .height = 3240, .foreground = Red, .accessibleName = u"base b, in rosso"},
  {.type = Label, .name = u"Label3", .index = 0, .caption = u"b", .left = 1200, .top = 2880, .width = 375, .height = 375, .background = White, .font = Regular8, .tabIndex = 2},
  {.type = Label, .name = u"Label2", .index = 1, .caption = u"h", .left = 2040, .top = 2520, .width = 135, .height = 375, .background = White, .font = Regular8, .tabIndex = 1},
  {.type = Line,  .name = u"Line1", .left = 2280, .top = 2160, .width = 2280, .height = 3240, .foreground = Blue, .accessibleName = u"altezza h, in blu"},
  {.type = Shape, .name = u"Shape1", .left = 480, .top = 2160, .width = 1815, .height = 1095, .accessibleName = u"Figura", .accessibleDescription = u"Un rettangolo: la base b in basso, in rosso, e l'altezza h a destra, in blu"},
  {.type = Label, .name = u"Label1", .caption = u"Area e Perimetro nei Vescardini", .left = 3360, .top = 360, .width = 6735, .height = 495, .background = White, .foreground = Blue, .font = Regular18, .tabIndex = 0},
});
// clang-format on
} // namespace
// The size is deduced from the list, so this line gives a readable message when a record is added
// or dropped. A deliberate change needs the new count here, in the definition below and in
// layout.h. The 43 are 22 text boxes, 11 labels, 5 options, 2 buttons, 2 lines and a shape. The
// first four kinds carry the tab indexes 0 to 39, each used once; the lines and the shape have
// none, so a new control that takes a number in the middle means renumbering those after it.
static_assert(std::tuple_size_v<decltype(Records)> == 43, "Form1 has 43 controls: a record is missing or one too many");
// Records is private to this file, and this reference is how other files reach it without a copy.
// A name alone does not identify a record: Label2 and Label3 each occur twice, and the index tells
// them apart, so Label2(0) is the question beside Option1 while Label2(1) is the letter h.
// Accessible names repeat as well: "risultato" belongs to both Text13 and Text22, and
// accessibleRow sets them apart by pointing to Text5 or Text14, the box that heads the row.
const std::array<ControlRecord, 43> &Form1Controls = Records;

} // namespace ui
