// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <span>

class QScrollArea;

namespace runtime {

enum class ControlType { Label, TextBox, OptionButton, CommandButton, Shape, Line };

struct FontSpec {
  double points;
  int weight = 400; // 400 regular, 700 bold
};

inline constexpr int NoIndex = -1;
inline constexpr int NoTabIndex = -1;

// One control of a layout, holding only what differs from its type's defaults. Positions and
// sizes are twips; for a line, left/top/width/height hold x1, y1, x2, y2.
struct ControlRecord {
  ControlType type;
  QStringView name;
  int index = NoIndex; // element of a control array
  QStringView caption = {};
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::optional<Colour> background = {};
  std::optional<Colour> foreground = {}; // text colour, or a line's colour
  std::optional<FontSpec> font = {};     // none: the window font
  int tabIndex = NoTabIndex;
  // What a screen reader announces; an option button names the label it answers instead. A
  // box of a row names the row's title box: the reader hears the row's name and its current
  // title before the box's own name ("Riga 1, AREA, risultato").
  QStringView accessibleName = {};
  QStringView accessibleLabel = {};
  QStringView accessibleDescription = {};
  QStringView accessibleRow = {};
};

struct FormDescription {
  QStringView caption;
  int clientWidth;  // twips
  int clientHeight; // twips
  Colour background;
  FontSpec font;
  // The window's option buttons form one group for assistive technology: its name, and the
  // control whose caption describes it.
  QStringView optionGroupName = {};
  QStringView optionGroupDescription = {};
};

// A window built from its layout records: the controls are created from the last record to the
// first, so the first lies on top; the tab order follows the tab indexes.
class Form : public QWidget {
  Q_OBJECT
public:
  Form(const FormDescription &form, std::span<const ControlRecord> controls, QWidget *parent = nullptr);
  ~Form() override;

  // A control by its name, with the element index for a member of a control array: "Text5",
  // "Label3(0)"; none where the layout has no such control.
  QWidget *control(QStringView name) const;

  // The control of that name and type: the layout must have it, or the program stops at once,
  // naming it.
  template <class Control> Control &resolve(QStringView name) const {
    if (auto *found = qobject_cast<Control *>(control(name)))
      return *found;
    stopAtUnresolved(name, Control::staticMetaObject.className());
  }

  // The window the form is shown in: the form itself where it fits the screen's available area;
  // where it does not, a scroll area holding it, as large as that area allows (and from then on,
  // as large as the form and its scroll bars, or that area). The form is drawn at its own size.
  QWidget &fitToScreen();

  // The zoom, in percent of the layout's own size: 100 at the start and after Ctrl+0; Ctrl+plus
  // and Ctrl+minus, or Ctrl and the wheel, go through the steps. Not kept between runs.
  static constexpr std::array ZoomSteps{100, 125, 150, 200, 250, 300, 400};
  int zoom() const { return zoom_; }
  // The whole window at a zoom (within the steps' range): every control's place, size and font
  // computed again from the layout at that scale, the figure's strokes as wide as a pixel becomes;
  // the window as large, and on the screen, or scrolling where it would leave it. The focus, and
  // the text, caret and selection of every box, stay as they were.
  void setZoom(int percent);
  void zoomIn();
  void zoomOut();
  void resetZoom() { setZoom(ZoomSteps.front()); }

  // Shows the window and gives the focus to the first control in tab order that takes it.
  void showAsStartup();

  // The option group as assistive technology presents it.
  QString optionGroupName() const { return optionGroupName_; }
  QString optionGroupDescription() const;
  // The label whose text describes the group, or nullptr.
  QLabel *optionGroupDescriptionLabel() const { return optionGroupDescription_; }

protected:
  void wheelEvent(QWheelEvent *event) override;

private:
  [[noreturn]] static void stopAtUnresolved(QStringView name, const char *type);
  QWidget *create(const ControlRecord &record);
  void layOut();
  void makeScroller();
  void sizeScroller();
  QSize roomOnScreen() const;
  void bringIntoView(QWidget *control);
  void nameAfterRow(QWidget &widget, QLineEdit &rowTitle, const QString &name);

  FormDescription description_;
  std::span<const ControlRecord> records_;
  int zoom_ = ZoomSteps.front();
  int wheelTurn_ = 0; // what the wheel turned short of a step
  QString optionGroupName_;
  QLabel *optionGroupDescription_ = nullptr;
  QHash<QString, QWidget *> controls_;
  QWidget *firstInTabOrder_ = nullptr;
  std::unique_ptr<QScrollArea> scroller_;
};

// "Label3(0)" for an element of a control array, the plain name otherwise.
QString controlName(const ControlRecord &record);

} // namespace runtime
