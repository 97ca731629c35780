// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the browser page from the window's layout table: index.html (the controls in tab order,
// their captions and accessible names, the message box, the live region) and layout.css (each
// control's rectangle, colours and font), so the page stands where the desktop window does and
// nothing of the layout is written twice.   area-perimetro-page-generator OUTPUT-FOLDER
#include "accessible_names.h"
#include "app_config.h"
#include "layout.h"
#include "units.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using runtime::ControlRecord;
using runtime::ControlType;

// Angle brackets, the ampersand and the double quote become entities, so the result can stand in
// element text and in the attributes below, which are written in double quotes.
QString escaped(QStringView text) { return text.toString().toHtmlEscaped(); }

// A control's element id: "Label3(0)" becomes "Label3_0".
QString idOf(const ControlRecord &record) {
  return record.index == runtime::NoIndex ? record.name.toString()
                                          : QStringLiteral("%1_%2").arg(record.name).arg(record.index);
}
// For references that a record stores as text: "Label3(0)" gets an underscore for its opening
// bracket and loses the closing one, which gives "Label3_0". The overload above must build the
// same id from name and index, or the aria and data-row references written below would point at no
// element.
QString idOf(QStringView name) { return name.toString().replace(u'(', u'_').remove(u')'); }

// A stored colour in CSS: 0x00BBGGRR as #rrggbb, a system colour as the CSS system colour of the
// same role, so that the page follows the browser's scheme as the window follows the desktop's.
QString css(runtime::Colour colour) {
  // The high bit marks a system colour, whose number is in the low 16 bits: 0x80000005 gives
  // Field. A number not listed here falls back to CanvasText.
  if (colour.value & 0x80000000u) {
    switch (colour.value & 0xFFFFu) {
    case 5:
      return QStringLiteral("Field");
    case 8:
      return QStringLiteral("FieldText");
    case 15:
      return QStringLiteral("ButtonFace");
    case 18:
      return QStringLiteral("ButtonText");
    default:
      return QStringLiteral("CanvasText");
    }
  }
  // Red is the lowest byte, so the bytes are written from low to high, each padded to two digits:
  // 0x000080FF gives #ff8000.
  return QStringLiteral("#%1%2%3")
      .arg(colour.value & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((colour.value >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((colour.value >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

QString font(const runtime::FontSpec &face) {
  // Only size and weight are written, no family. The closing semicolon lets the text be added
  // inside a rule that is still open.
  return QStringLiteral("font-size:%1px;font-weight:%2;").arg(runtime::fontPixelSize(face.points)).arg(face.weight);
}

// The colours each type has where its record gives none, as the desktop window's.
struct TypeColours {
  runtime::Colour background;
  runtime::Colour text;
};
// Only a fallback: layoutRule takes either colour from here just when the record leaves that one
// out.
TypeColours defaultsOf(ControlType type) {
  switch (type) {
  case ControlType::TextBox:
    return {runtime::WindowBackground, runtime::WindowText};
  default:
    return {runtime::ButtonFace, runtime::ButtonText};
  }
}

// The stacking of a record: the first of the layout lies on top, as in the window.
int stackingOf(const ControlRecord &record) {
  // The place in the table comes from the record's address, so the argument must be an element of
  // Form1Controls itself, never a copy. In a table of 10 the first record gets 10 and the last
  // gets 1.
  return int(ui::Form1Controls.size() - std::size_t(&record - ui::Form1Controls.data()));
}

QString layoutRule(const ControlRecord &record) {
  const QRect place = runtime::pixelRect(record.left, record.top, record.width, record.height);
  QString rule = QStringLiteral("#%1{left:%2px;top:%3px;width:%4px;height:%5px;z-index:%6;")
                     .arg(idOf(record))
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(stackingOf(record));
  // A command button gets no colours here, even if its record has some; its rule holds the
  // rectangle, the stacking and perhaps a font.
  if (record.type != ControlType::CommandButton) {
    const TypeColours colours = defaultsOf(record.type);
    rule +=
        QStringLiteral("background-color:%1;color:%2;")
            .arg(css(record.background.value_or(colours.background)), css(record.foreground.value_or(colours.text)));
  }
  if (record.font)
    rule += font(*record.font);
  // The brace opened with the id is closed only here, so each piece added above must end with a
  // semicolon.
  return rule + QStringLiteral("}\n");
}

// The figure: the shape and the lines in one drawing, in the window's coordinates.
QString figure(const std::vector<const ControlRecord *> &parts, QString &rules) {
  // Starts null, and a null rectangle united with another gives the other, so this ends as the box
  // around all parts. A line's width and height fields hold its second end, not a size, hence the
  // separate case. A line from (10,20) to (50,20) spans 41 by 1 pixels, and 42 by 2 after the
  // adjustment.
  QRect area;
  for (const ControlRecord *part : parts)
    area |= part->type == ControlType::Line
                ? QRect(runtime::pixelPoint(part->left, part->top), runtime::pixelPoint(part->width, part->height))
                      .normalized()
                      .adjusted(0, 0, 1, 1)
                : runtime::pixelRect(part->left, part->top, part->width, part->height);
  // The drawing is a single element with a single z-index, so it takes the highest of its parts;
  // their order among themselves comes from the order of drawing below.
  int stacking = 0;
  for (const ControlRecord *part : parts)
    stacking = std::max(stacking, stackingOf(*part));
  rules += QStringLiteral("#figure{left:%1px;top:%2px;width:%3px;height:%4px;z-index:%5}\n")
               .arg(area.x())
               .arg(area.y())
               .arg(area.width())
               .arg(area.height())
               .arg(stacking);
  QString name;
  QString description;
  QString drawing;
  // drawn from the last record to the first, which lies on top
  for (auto at = parts.rbegin(); at != parts.rend(); ++at) {
    const ControlRecord *part = *at;
    const QString colour = css(part->foreground.value_or(runtime::WindowText));
    if (part->type == ControlType::Shape) {
      const QRect r = runtime::pixelRect(part->left, part->top, part->width, part->height);
      // The whole drawing is announced with the shape's name and description. With several shapes
      // the one earliest in the layout wins, as the loop reaches it last.
      name = escaped(part->accessibleName);
      description = escaped(part->accessibleDescription);
      // A stroke is centred on its path, so the half pixel makes it fill whole pixels. With x 10
      // and width 100 the sides run at 10.5 and 109.5 and cover pixels 10 and 109, inside the
      // control's rectangle.
      drawing += QStringLiteral("<rect x=\"%1.5\" y=\"%2.5\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"%5\"/>")
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width() - 1)
                     .arg(r.height() - 1)
                     .arg(colour);
    } else {
      const QPoint a = runtime::pixelPoint(part->left, part->top);
      const QPoint b = runtime::pixelPoint(part->width, part->height);
      // Both ends move by the same half pixel: a horizontal line at y 20 runs at 20.5 and fills
      // the pixel row 20.
      drawing += QStringLiteral("<line x1=\"%1.5\" y1=\"%2.5\" x2=\"%3.5\" y2=\"%4.5\" stroke=\"%5\"/>")
                     .arg(a.x())
                     .arg(a.y())
                     .arg(b.x())
                     .arg(b.y())
                     .arg(colour);
    }
  }
  // The viewBox repeats the rectangle of the #figure rule, so one unit is one pixel and the parts
  // keep their window coordinates without being shifted to the drawing's corner.
  return QStringLiteral("<svg id=\"figure\" class=\"c\" role=\"img\" aria-label=\"%1\" aria-description=\"%2\" "
                        "viewBox=\"%3 %4 %5 %6\">%7</svg>\n")
      .arg(name, description)
      .arg(area.x())
      .arg(area.y())
      .arg(area.width())
      .arg(area.height())
      .arg(drawing);
}

// Finds the row title by its bare name in the whole table. A box without a row, or one whose row
// is not found, passes an empty row name.
QString initialName(const ControlRecord &record) {
  std::u16string rowName;
  if (!record.accessibleRow.isEmpty())
    for (const ControlRecord &row : ui::Form1Controls)
      if (row.name == record.accessibleRow)
        rowName = std::u16string(row.accessibleName.utf16(), std::size_t(row.accessibleName.size()));
  const std::u16string name(record.accessibleName.utf16(), std::size_t(record.accessibleName.size()));
  // The title's text and the box's text are passed as empty, so the name holds only what the
  // layout table itself knows.
  const std::u16string said = core::AccessibleBoxName(rowName, u"", name, u"");
  return escaped(QStringView(said.data(), qsizetype(said.size())));
}

// The element of a control; the first in tab order takes the focus as the page opens, as the
// window's does.
QString element(const ControlRecord &record, int place, int count, bool first) {
  const QString id = idOf(record);
  const QString focus = first ? QStringLiteral(" autofocus") : QString();
  switch (record.type) {
  case ControlType::Label:
    return QStringLiteral("<div id=\"%1\" class=\"c label\">%2</div>\n").arg(id, escaped(record.caption));
  case ControlType::TextBox: {
    // The aria-label is the composed name; data-name and data-row keep the box's own name and its
    // row title's id apart, so the name can be composed again from its parts.
    QString box = QStringLiteral("<input id=\"%1\" class=\"c box\" type=\"text\" maxlength=\"32767\" "
                                 "autocomplete=\"off\" spellcheck=\"false\" aria-label=\"%2\" data-name=\"%3\"")
                      .arg(id, initialName(record), escaped(record.accessibleName));
    if (!record.accessibleRow.isEmpty())
      box += QStringLiteral(" data-row=\"%1\"").arg(idOf(record.accessibleRow));
    // The tag stays open until here because data-row and autofocus are optional.
    return box + focus + QStringLiteral(">\n");
  }
  case ControlType::OptionButton:
    // The shared name makes the browser treat the buttons as one group with one choice. The label
    // is another control, referred to by id, and the focus attribute is not used here.
    return QStringLiteral("<input id=\"%1\" class=\"c option\" type=\"radio\" name=\"domanda\" "
                          "aria-labelledby=\"%2\" aria-posinset=\"%3\" aria-setsize=\"%4\">\n")
        .arg(id, idOf(record.accessibleLabel))
        .arg(place)
        .arg(count);
  case ControlType::CommandButton:
    // The explicit type keeps the button from being a submit button, which is HTML's default.
    return QStringLiteral("<button id=\"%1\" class=\"c\" type=\"button\" aria-description=\"%2\"%3>%4</button>\n")
        .arg(id, escaped(record.accessibleDescription), focus, escaped(record.caption));
  // Shapes and lines have no element of their own; figure draws them.
  default:
    return {};
  }
}

// Replaces an existing file, but does not create the folder, which must be there already. The path
// that failed goes to stderr.
bool write(const QString &path, const QString &text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

} // namespace

// Sorts the records into lists, builds the rules and the body side by side in tab order, then
// writes both files. Returns 0 when both are written, 1 when a write fails and 2 on a wrong
// argument count.
int main(int argc, char *argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const runtime::FormDescription &form = ui::Form1Description;

  // Tab order; the figure's parts, which take no focus, after the first control.
  std::vector<const ControlRecord *> ordered;
  std::vector<const ControlRecord *> figureParts;
  // Option buttons stand in both lists: in the ordered one for their rules and the group's place,
  // here so that the group can be written in one go.
  std::vector<const ControlRecord *> options;
  for (const ControlRecord &record : ui::Form1Controls) {
    if (record.type == ControlType::Shape || record.type == ControlType::Line)
      figureParts.push_back(&record);
    else
      ordered.push_back(&record);
    if (record.type == ControlType::OptionButton)
      options.push_back(&record);
  }
  const auto byTab = [](const ControlRecord *a, const ControlRecord *b) { return a->tabIndex < b->tabIndex; };
  // The sort is stable, so records with equal tab indexes keep their layout order.
  std::stable_sort(ordered.begin(), ordered.end(), byTab);
  std::stable_sort(options.begin(), options.end(), byTab);

  // The window's size also as plain numbers, for the page's fitting to the viewport.
  const int width = runtime::pixels(form.clientWidth);
  const int height = runtime::pixels(form.clientHeight);
  QString rules = QStringLiteral(":root{--form-width:%1;--form-height:%2}\n"
                                 "#form{width:%1px;height:%2px;background-color:%3;%4}\n")
                      .arg(width)
                      .arg(height)
                      .arg(css(form.background), font(form.font));
  QString body;
  bool figureDone = false;
  bool groupDone = false;
  bool focusGiven = false;
  for (const ControlRecord *record : ordered) {
    rules += layoutRule(*record);
    // The first option button reached writes the whole group, with every option in it. The later
    // ones add only their rule, which is why the rule is appended before this test.
    if (record->type == ControlType::OptionButton) {
      if (groupDone)
        continue;
      groupDone = true;
      body += QStringLiteral("<div id=\"questions\" role=\"radiogroup\" aria-label=\"%1\" aria-describedby=\"%2\">\n")
                  .arg(escaped(form.optionGroupName), idOf(form.optionGroupDescription));
      // The position told to assistive technology counts from 1.
      for (std::size_t i = 0; i < options.size(); ++i)
        body += element(*options[i], int(i + 1), int(options.size()), false);
      body += QStringLiteral("</div>\n");
      continue;
    }
    // Labels are passed over, and option buttons never get here, so the focus goes to the first
    // text box or command button.
    const bool first =
        !focusGiven && (record->type == ControlType::TextBox || record->type == ControlType::CommandButton);
    focusGiven = focusGiven || first;
    body += element(*record, 0, 0, first);
    // Placed behind the first control that is not an option button. The call also appends the
    // figure's own rule to the rules.
    if (!figureDone) {
      body += figure(figureParts, rules);
      figureDone = true;
    }
  }

  const QString caption = escaped(form.caption);
  const QString messageTitle =
      escaped(QStringView(settings::MessageTitle).isEmpty() ? form.caption : QStringView(settings::MessageTitle));
  // The three texts are filled in by one call, which replaces the markers in a single pass; a
  // percent sign followed by a digit in a caption or in the body is therefore not taken for a
  // marker.
  const QString page =
      QStringLiteral("<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                     "<title>%1</title>\n<link rel=\"icon\" href=\"icon.svg\">\n"
                     "<link rel=\"stylesheet\" href=\"page.css\">\n<link rel=\"stylesheet\" href=\"layout.css\">\n"
                     "<script src=\"core.js\" defer></script>\n<script src=\"page.js\" defer></script>\n"
                     "</head>\n<body>\n<main id=\"form\" aria-label=\"%1\">\n%2</main>\n"
                     "<p id=\"said\" class=\"said\" aria-live=\"polite\"></p>\n"
                     "<dialog id=\"box\" role=\"alertdialog\" aria-labelledby=\"box-title\" "
                     "aria-describedby=\"box-text\">\n<h1 id=\"box-title\">%3</h1>\n<p id=\"box-text\"></p>\n"
                     "<form method=\"dialog\"><button id=\"box-ok\">OK</button></form>\n</dialog>\n"
                     "<noscript><p class=\"noscript\">Questa pagina calcola con JavaScript: attivalo nel "
                     "browser.</p></noscript>\n</body>\n</html>\n")
          .arg(caption, body, messageTitle);
  // If index.html cannot be written, layout.css is not attempted.
  return write(out.filePath(QStringLiteral("index.html")), page) &&
                 write(out.filePath(QStringLiteral("layout.css")), rules)
             ? 0
             : 1;
}
