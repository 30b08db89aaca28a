#include "forms/frmGPAtwo_design.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "coursetable/coursecolumn.h"
#include "coursetable/coursetable.h"
#include "forms/focusring.h"
#include "forms/look.h"
#include "speech/speech.h"

using look::FontSpec;
using look::Twips;

namespace {

using Controls = frmGPAtwoDesign;

// A control that the commands use, in a table of controls: where the window
// keeps it, and its object name.
#define CONTROL(name) &Controls::name, #name

const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kForeground(0x00, 0x00, 0x40);
const QColor kHeadingText(0xE0, 0xE0, 0xE0);
const QColor kTotalsText(0xC0, 0xC0, 0xC0);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kSilver(0xC0, 0xC0, 0xC0);

constexpr Twips kClientArea = {0, 0, 7740, 6615};
constexpr char kCaption[] = "Tallisk " TALLISK_VERSION;

constexpr FontSpec kEntryFont = {"Times New Roman", 9.75, true};
constexpr FontSpec kFigureFont = {"Times New Roman", 14.25, true};
constexpr FontSpec kHeadingFont = {"Times New Roman", 12, true};
constexpr FontSpec kTotalsFont = {"Times New Roman", 9, true};
constexpr FontSpec kDialogFont = look::kDialogFont;

// What a text box looks like and whether the student may type in it.
enum class BoxKind {
  Entry,    // window text on window background, editable
  Earlier,  // window text on the tooltip background, editable
  Result,   // red on silver, read-only: selectable and copyable
  Total,    // dimmed, disabled: takes no focus
};

// What an on-screen keyboard offers in a box: digits and a point for the
// figures, capitals without word suggestions for the grade.
constexpr Qt::InputMethodHints kFigureKeys = Qt::ImhFormattedNumbersOnly;
constexpr Qt::InputMethodHints kGradeKeys = Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText;
constexpr Qt::InputMethodHints kNoKeys = Qt::ImhNone;

struct TextBoxSpec {
  QLineEdit* Controls::*box;
  const char* name;
  Twips at;
  BoxKind kind;
  int tab;
  const char* accessibleName;
  Qt::InputMethodHints keys;
};

constexpr TextBoxSpec kTextBoxes[] = {
    {CONTROL(txtCH), {3285, 960, 495, 495}, BoxKind::Entry, 0, "Credit Hours", kFigureKeys},
    {CONTROL(txtLG), {4680, 960, 495, 495}, BoxKind::Entry, 1, "Letter Grade", kGradeKeys},
    {CONTROL(txt1), {960, 3480, 1215, 495}, BoxKind::Earlier, 23, "Previous GPA 1", kFigureKeys},
    {CONTROL(txt2), {960, 4200, 1215, 495}, BoxKind::Earlier, 24, "Previous GPA 2", kFigureKeys},
    {CONTROL(txt3), {960, 4920, 1215, 495}, BoxKind::Earlier, 25, "Previous GPA 3", kFigureKeys},
    {CONTROL(txtGPA), {3560, 5520, 1215, 495}, BoxKind::Result, 31, "GPA", kNoKeys},
    {CONTROL(txtTotalQ), {3000, 4440, 615, 495}, BoxKind::Total, 14, speech::kTotalQualityPoints.data(), kNoKeys},
    {CONTROL(txtTotalCH), {4680, 4440, 615, 495}, BoxKind::Total, 34, speech::kTotalEarned.data(), kNoKeys},
    {CONTROL(txtTotalC), {5880, 4440, 615, 495}, BoxKind::Total, 33, speech::kTotalAttempted.data(), kNoKeys},
};

struct ListSpec {
  const char* name;
  CourseTable::Column column;
  Twips at;
  bool visible;
  int tab;
  const char* accessibleName;
};

constexpr ListSpec kLists[] = {
    {"lst1", CourseTable::QualityPoints, {3000, 2520, 615, 1620}, true, 8, "Quality Points"},
    {"lstLetters", CourseTable::Letter, {3840, 2520, 615, 1620}, true, 13, "Letter Grades"},
    {"Lst2", CourseTable::EarnedHours, {4680, 2520, 615, 1620}, true, 7, "Credit Hours Earned"},
    {"lst3", CourseTable::AttemptedHours, {6960, 1680, 615, 3180}, false, 32, "Credit Hours Attempted"},
};

struct ButtonSpec {
  QPushButton* Controls::*button;
  const char* name;
  const char* caption;
  Twips at;
  int tab;
};

constexpr ButtonSpec kButtons[] = {
    {CONTROL(cmdEnter), "Enter", {5760, 840, 975, 735}, 2},
    {CONTROL(cmdTotal), "Calculate", {5760, 2880, 975, 735}, 3},
    {CONTROL(cmdStartOver), "Start Over", {6240, 5400, 1215, 495}, 4},
    {CONTROL(cmdExit), "E&xit", {6240, 6000, 1215, 495}, 5},
    {CONTROL(cmdClearV), " Clear Values", {2040, 960, 735, 495}, 6},
};

struct LabelSpec {
  const char* name;
  const char* caption;
  Twips at;
  FontSpec font;
  const QColor* colour;
  Qt::Alignment alignment;
};

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;

const LabelSpec kLabels[] = {
    {"Label1", "Credit", {2940, 360, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {"Label5", "Hours", {2955, 600, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {"Label3", "Letter", {4365, 360, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {"Label4", "Grade", {4365, 600, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {"lblQualityPoints", "Quality", {2880, 2040, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {"Label6", "Points", {2865, 2280, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {"Label8", "Letter", {3720, 2040, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {"Label9", "Grade", {3720, 2280, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {"Label15", "Credit", {4440, 2040, 1095, 255}, kDialogFont, &kHeadingText, kCentred},
    {"Label16", "Hours", {4560, 2280, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {"Label7", "Credit Hours", {5640, 3960, 1095, 255}, kDialogFont, &kHeadingText, kCentred},
    {"lblCreditHours", "Attempted", {5760, 4200, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {"lblTotals", "Totals", {3720, 4560, 855, 255}, kTotalsFont, &kTotalsText, kCentred},
    {"Label13",
     "Enter any previous GPA scores you want to include in the total",
     {840, 2400, 1455, 855},
     kDialogFont,
     &kHeadingText,
     kCentred},
    {"Label10", "# 1", {600, 3600, 375, 375}, kDialogFont, &kHeadingText, kLeft},
    {"Label11", "# 2", {600, 4320, 375, 495}, kDialogFont, &kHeadingText, kLeft},
    {"Label12", "# 3", {600, 5040, 375, 495}, kDialogFont, &kHeadingText, kLeft},
    {"Label2", "GPA", {3560, 5160, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {"Label14", "   # 1 ", {360, 555, 1095, 255}, kDialogFont, &kRed, kCentred},
};

// The drawn decoration: a red outline around "# 1" and a short dark line
// along the top edge, in twips.
struct LineSpec {
  const char* name;
  int x1, y1, x2, y2;
  bool red;  // otherwise the desktop's window-text colour
};

constexpr LineSpec kLines[] = {
    {"Line1", 720, 360, 1200, 360, true},   {"Line14", 1200, 360, 1200, 480, true},
    {"Line9", 1200, 480, 1800, 480, true},  {"Line4", 1800, 480, 1680, 840, true},
    {"Line10", 1200, 840, 1680, 840, true}, {"Line12", 1200, 840, 1200, 960, true},
    {"Line2", 720, 960, 1200, 960, true},   {"Line11", 720, 960, 720, 840, true},
    {"Line5", 120, 840, 720, 840, true},    {"Line3", 240, 480, 120, 840, true},
    {"Line8", 240, 480, 720, 480, true},    {"Line13", 720, 360, 720, 480, true},
    {"Line6", 0, 0, 600, 0, false},         {"Line7", 0, 0, 600, 0, false},
};

struct MenuItemSpec {
  QAction* Controls::*action;  // none for the items that no command needs
  const char* name;
  const char* caption;  // "-" is a separator
  QKeyCombination shortcut;
};

struct MenuSpec {
  const char* name;
  const char* caption;
  std::span<const MenuItemSpec> items;
};

constexpr QKeyCombination kNoShortcut{};

constexpr MenuItemSpec kFileItems[] = {
    {CONTROL(mnuFileNew), "&New", Qt::CTRL | Qt::Key_N},
    {nullptr, "mnuFileBar1", "-", kNoShortcut},
    {CONTROL(mnuFileExit), "&Exit", Qt::CTRL | Qt::Key_X},
};
constexpr MenuItemSpec kEditItems[] = {
    {CONTROL(mnuEditClearValues), "Clear Values", kNoShortcut},
    {nullptr, "mnuEnterValues", "Enter Values", kNoShortcut},
    {nullptr, "mnuTotalGPA", "Calculate GPA", kNoShortcut},
};
constexpr MenuItemSpec kHelpItems[] = {
    {CONTROL(mnuReadMe), "ReadMe", kNoShortcut},
    {CONTROL(mnuInstructions), "Instructions", QKeyCombination(Qt::Key_F1)},
};
constexpr MenuSpec kMenus[] = {
    {"mnuFile", "&File", kFileItems},
    {"mnuEdit", "&Edit", kEditItems},
    {"mnuHelp", "&Help", kHelpItems},
};

#undef CONTROL

// The window's client area: maroon, with the drawn lines on it.
class Backdrop : public QWidget {
 public:
  explicit Backdrop(QWidget* parent) : QWidget(parent) {
    setObjectName("Backdrop");
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kMaroon);
    colours.setColor(QPalette::WindowText, kForeground);
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(look::ToPixels(kClientArea).size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (const LineSpec& line : kLines) {
      painter.setPen(QPen(line.red ? kRed : QApplication::palette().color(QPalette::WindowText), 0));
      painter.drawLine(look::ToPixels(line.x1, line.y1), look::ToPixels(line.x2, line.y2));
    }
  }
};

// A push button whose caption wraps at word boundaries when it is wider than
// the button, as " Clear Values" must on its narrow button.
class CaptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(textArea, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, option.palette,
                         isEnabled(), caption, QPalette::ButtonText);
  }
};

void StyleTextBox(QLineEdit* box, BoxKind kind) {
  const bool large = kind == BoxKind::Earlier || kind == BoxKind::Result;
  box->setFont(look::MakeFont(large ? kFigureFont : kEntryFont));
  box->setAlignment(Qt::AlignCenter);
  QPalette colours = box->palette();
  switch (kind) {
    case BoxKind::Entry:
      break;
    case BoxKind::Earlier:
      colours.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
      break;
    case BoxKind::Result:
      colours.setColor(QPalette::Base, kSilver);
      colours.setColor(QPalette::Text, kRed);
      box->setReadOnly(true);
      break;
    case BoxKind::Total:
      // Dimmed text, but on the same window background as the entry boxes.
      colours.setColor(QPalette::Disabled, QPalette::Base, colours.color(QPalette::Active, QPalette::Base));
      box->setEnabled(false);
      break;
  }
  box->setPalette(colours);
}

// A text box would take the menus' shortcut keys for itself (Ctrl+X as Cut);
// the menus come first, wherever the focus is.
class MenuKeysFirst : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && isMenuShortcut(static_cast<QKeyEvent*>(event)->keyCombination())) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static bool isMenuShortcut(QKeyCombination pressed) {
    for (const MenuSpec& menu : kMenus) {
      for (const MenuItemSpec& item : menu.items) {
        if (item.shortcut != kNoShortcut && item.shortcut == pressed) return true;
      }
    }
    return false;
  }
};

void BuildTextBoxes(Controls& controls, QWidget* canvas) {
  auto* menuKeysFirst = new MenuKeysFirst(canvas);
  for (const TextBoxSpec& design : kTextBoxes) {
    auto* box = new QLineEdit(canvas);
    box->setObjectName(design.name);
    // A line edit keeps only 32767 characters unless told otherwise; the boxes
    // have no length limit, and nothing the student types or pastes is cut.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setGeometry(look::ToPixels(design.at));
    box->setAccessibleName(design.accessibleName);
    box->setInputMethodHints(design.keys);
    StyleTextBox(box, design.kind);
    box->installEventFilter(menuKeysFirst);
    controls.*design.box = box;
  }
}

// The lists are views of the course table's columns. One selection spans the
// visible ones: a row chosen in any of them is the selected row of all three.
// The hidden lst3 keeps a selection of its own.
void BuildLists(Controls& controls, QMainWindow* window, QWidget* canvas) {
  controls.courseTable = new CourseTable(window);
  QItemSelectionModel* shared = nullptr;
  for (const ListSpec& design : kLists) {
    auto* list = new CourseColumn(canvas);
    list->setObjectName(design.name);
    list->setModel(controls.courseTable);
    list->setModelColumn(design.column);
    list->setGeometry(look::ToPixels(design.at));
    list->setAccessibleName(design.accessibleName);
    list->setVisible(design.visible);
    if (design.visible && shared) list->setSelectionModel(shared);
    if (design.visible && !shared) shared = list->selectionModel();
  }
}

void BuildButtons(Controls& controls, QWidget* canvas) {
  for (const ButtonSpec& design : kButtons) {
    auto* button = new CaptionButton(QString::fromLatin1(design.caption), canvas);
    button->setObjectName(design.name);
    // A reader says the caption without its access-key mark or the leading
    // blank of " Clear Values", which is there only for the eye.
    button->setAccessibleName(QString::fromLatin1(design.caption).remove(u'&').trimmed());
    button->setGeometry(look::ToPixels(design.at));
    button->setAutoDefault(false);
    button->setPalette(QApplication::palette());  // the desktop's button colours, not the maroon
    controls.*design.button = button;
  }
}

void BuildLabels(QWidget* canvas) {
  for (const LabelSpec& design : kLabels) {
    auto* label = new QLabel(QString::fromLatin1(design.caption), canvas);
    label->setObjectName(design.name);
    label->setGeometry(look::ToPixels(design.at));
    label->setFont(look::MakeFont(design.font));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(design.alignment);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, kMaroon);
    colours.setColor(QPalette::WindowText, *design.colour);
    label->setPalette(colours);
  }
}

void BuildMenus(Controls& controls, QMainWindow* window) {
  for (const MenuSpec& design : kMenus) {
    QMenu* menu = window->menuBar()->addMenu(QString::fromLatin1(design.caption));
    menu->setObjectName(design.name);
    for (const MenuItemSpec& item : design.items) {
      const QString caption = QString::fromLatin1(item.caption);
      QAction* action = caption == u"-" ? menu->addSeparator() : menu->addAction(caption);
      action->setObjectName(item.name);
      if (item.shortcut != kNoShortcut) action->setShortcut(item.shortcut);
      if (item.action) controls.*item.action = action;
    }
  }
}

// Tab follows each control's place in the order, not where it stands; the
// disabled totals and the hidden lst3 keep their places but never take focus.
void SetTabOrder(QMainWindow* window) {
  std::vector<std::pair<int, QWidget*>> order;
  const auto place = [&](int tab, const char* name) {
    order.emplace_back(tab, window->findChild<QWidget*>(QString::fromLatin1(name)));
  };
  for (const TextBoxSpec& design : kTextBoxes) place(design.tab, design.name);
  for (const ListSpec& design : kLists) place(design.tab, design.name);
  for (const ButtonSpec& design : kButtons) place(design.tab, design.name);
  std::ranges::sort(order, {}, &std::pair<int, QWidget*>::first);
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

}  // namespace

void frmGPAtwoDesign::setupUi(QMainWindow* window) {
  window->setObjectName("frmGPAtwo");
  window->setWindowTitle(QString::fromLatin1(kCaption));
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
  window->setFont(look::MakeFont(kDialogFont));
  auto* canvas = new Backdrop(window);
  window->setCentralWidget(canvas);
  BuildTextBoxes(*this, canvas);
  BuildLists(*this, window, canvas);
  BuildButtons(*this, canvas);
  BuildLabels(canvas);
  new FocusRing(canvas);
  BuildMenus(*this, window);
  SetTabOrder(window);
  window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}
