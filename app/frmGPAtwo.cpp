/*
 * Builds the window from constant tables and turns clicks into calls on the course, gpa and
 * farewell functions. Each control or menu row names a member pointer, and BuildControls and
 * BuildMenus walk the rows, create the objects and store them through those pointers, after which
 * SetTabOrder and Wire can use them. Entering a course takes two boxes through course::EnterCourse
 * into courseTable; calculating passes the table's rows and the three earlier figures to
 * gpa::Calculate and writes its strings back. Exit and the title bar's close button share one
 * farewell, with ended_ keeping it from coming twice.
 */
#include "app/frmGPAtwo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "app/farewell.h"
#include "app/frmSplash.h"
#include "app/helpdocs.h"
#include "app/look.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/coursecolumn.h"
#include "app/coursetable.h"
#include "app/focusring.h"
#include "course/course.h"
#include "gpa/gpa.h"

using look::FontSpec;
using look::Twips;

namespace {

const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kForeground(0x00, 0x00, 0x40);
const QColor kHeadingText(0xE0, 0xE0, 0xE0);
const QColor kTotalsText(0xC0, 0xC0, 0xC0);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// Left, top, width and height in twips, the order used by the places below. Backdrop fixes its
// size from this and clips its children, so controls have to end inside it: the lowest, cmdExit,
// ends at 6000 + 495 = 6495 of 6615.
constexpr Twips kClientArea = {0, 0, 7740, 6615};
constexpr char kCaption[] = "Tallisk 3.1";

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

// One row describes one text box, and box says which field of the window receives it. Those fields
// have no initial value in the class, so one without a row here would hold an indeterminate
// pointer.
struct TextBoxSpec {
  QLineEdit* frmGPAtwo::*box;
  const char* name;
  Twips at;
  BoxKind kind;
  // Ranks the control across the text box, list and button tables together. Gaps do not matter,
  // but the numbers must differ, because the sort in SetTabOrder leaves the order of equal ones
  // open.
  int tab;
  const char* accessibleName;
};

constexpr TextBoxSpec kTextBoxes[] = {
    {&frmGPAtwo::txtCH, "txtCH", {3285, 960, 495, 495}, BoxKind::Entry, 0, "Credit Hours"},
    {&frmGPAtwo::txtLG, "txtLG", {4680, 960, 495, 495}, BoxKind::Entry, 1, "Letter Grade"},
    {&frmGPAtwo::txt1, "txt1", {960, 3480, 1215, 495}, BoxKind::Earlier, 23, "Previous GPA 1"},
    {&frmGPAtwo::txt2, "txt2", {960, 4200, 1215, 495}, BoxKind::Earlier, 24, "Previous GPA 2"},
    {&frmGPAtwo::txt3, "txt3", {960, 4920, 1215, 495}, BoxKind::Earlier, 25, "Previous GPA 3"},
    {&frmGPAtwo::txtGPA, "txtGPA", {3560, 5520, 1215, 495}, BoxKind::Result, 31, "GPA"},
    {&frmGPAtwo::txtTotalQ, "txtTotalQ", {3000, 4440, 615, 495}, BoxKind::Total, 14, "Total Quality Points"},
    {&frmGPAtwo::txtTotalCH, "txtTotalCH", {4680, 4440, 615, 495}, BoxKind::Total, 34, "Total Credit Hours Earned"},
    {&frmGPAtwo::txtTotalC, "txtTotalC", {5880, 4440, 615, 495}, BoxKind::Total, 33, "Total Credit Hours Attempted"},
};

struct ListSpec {
  CourseColumn* frmGPAtwo::*list;
  const char* name;
  CourseTable::Column column;
  Twips at;
  bool visible;
  int tab;
  const char* accessibleName;
};

constexpr ListSpec kLists[] = {
    {&frmGPAtwo::lst1, "lst1", CourseTable::QualityPoints, {3000, 2520, 615, 1620}, true, 8, "Quality Points"},
    {&frmGPAtwo::lstLetters, "lstLetters", CourseTable::Letter, {3840, 2520, 615, 1620}, true, 13, "Letter Grades"},
    {&frmGPAtwo::Lst2, "Lst2", CourseTable::EarnedHours, {4680, 2520, 615, 1620}, true, 7, "Credit Hours Earned"},
    {&frmGPAtwo::lst3, "lst3", CourseTable::AttemptedHours, {6960, 1680, 615, 3180}, false, 32,
     "Credit Hours Attempted"},
};

struct ButtonSpec {
  QPushButton* frmGPAtwo::*button;
  const char* name;
  const char* caption;
  Twips at;
  int tab;
};

constexpr ButtonSpec kButtons[] = {
    {&frmGPAtwo::cmdEnter, "cmdEnter", "Enter", {5760, 840, 975, 735}, 2},
    {&frmGPAtwo::cmdTotal, "cmdTotal", "Calculate", {5760, 2880, 975, 735}, 3},
    {&frmGPAtwo::cmdStartOver, "cmdStartOver", "Start Over", {6240, 5400, 1215, 495}, 4},
    {&frmGPAtwo::cmdExit, "cmdExit", "E&xit", {6240, 6000, 1215, 495}, 5},
    {&frmGPAtwo::cmdClearV, "cmdClearV", " Clear Values", {2040, 960, 735, 495}, 6},
};

struct LabelSpec {
  QLabel* frmGPAtwo::*label;
  const char* name;
  const char* caption;
  Twips at;
  FontSpec font;
  // Must not be null: BuildControls dereferences it without a test.
  const QColor* colour;
  Qt::Alignment alignment;
};

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;

// The order decides what covers what, since labels fill their background and a later child lies
// above an earlier one. Label1 ends at 360 + 255 = 615 while Label5 starts at 600, so Label5
// covers the 15 twips they share.
const LabelSpec kLabels[] = {
    {&frmGPAtwo::Label1, "Label1", "Credit", {2940, 360, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label5, "Label5", "Hours", {2955, 600, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label3, "Label3", "Letter", {4365, 360, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label4, "Label4", "Grade", {4365, 600, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {&frmGPAtwo::lblQualityPoints, "lblQualityPoints", "Quality", {2880, 2040, 855, 255}, kDialogFont, &kHeadingText,
     kCentred},
    {&frmGPAtwo::Label6, "Label6", "Points", {2865, 2280, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label8, "Label8", "Letter", {3720, 2040, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label9, "Label9", "Grade", {3720, 2280, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label15, "Label15", "Credit", {4440, 2040, 1095, 255}, kDialogFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label16, "Label16", "Hours", {4560, 2280, 855, 255}, kDialogFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label7, "Label7", "Credit Hours", {5640, 3960, 1095, 255}, kDialogFont, &kHeadingText, kCentred},
    {&frmGPAtwo::lblCreditHours, "lblCreditHours", "Attempted", {5760, 4200, 855, 255}, kDialogFont, &kHeadingText,
     kCentred},
    {&frmGPAtwo::lblTotals, "lblTotals", "Totals", {3720, 4560, 855, 255}, kTotalsFont, &kTotalsText, kCentred},
    {&frmGPAtwo::Label13, "Label13", "Enter any previous GPA scores you want to include in the total",
     {840, 2400, 1455, 855}, kDialogFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label10, "Label10", "# 1", {600, 3600, 375, 375}, kDialogFont, &kHeadingText, kLeft},
    {&frmGPAtwo::Label11, "Label11", "# 2", {600, 4320, 375, 495}, kDialogFont, &kHeadingText, kLeft},
    {&frmGPAtwo::Label12, "Label12", "# 3", {600, 5040, 375, 495}, kDialogFont, &kHeadingText, kLeft},
    {&frmGPAtwo::Label2, "Label2", "GPA", {3560, 5160, 1215, 255}, kHeadingFont, &kHeadingText, kCentred},
    {&frmGPAtwo::Label14, "Label14", "   # 1 ", {360, 555, 1095, 255}, kDialogFont, &kRed, kCentred},
};

// The drawn decoration: a red outline around "# 1" and a short dark line
// along the top edge, in twips.
struct LineSpec {
  const char* name;
  int x1, y1, x2, y2;
  bool red;  // otherwise the desktop's window-text colour
};

// The red rows run round one closed outline, each sharing an end with the next: Line1 goes from
// 720,360 to 1200,360, Line14 on to 1200,480, and Line13 comes back to 720,360. Moving a corner
// means changing two rows.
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
  QAction* frmGPAtwo::*action;
  const char* name;
  const char* caption;  // "-" is a separator
  QKeyCombination shortcut;
};

// items is a view, not a copy, so its array must live as long as kMenus. eventFilter reads these
// tables too, so a shortcut added to a row also takes priority over the text boxes.
struct MenuSpec {
  QMenu* frmGPAtwo::*menu;
  const char* name;
  const char* caption;
  std::span<const MenuItemSpec> items;
};

// A default QKeyCombination holds Key_unknown, which a key event can carry too, so eventFilter
// rules this value out before it compares a shortcut with the keys pressed.
constexpr QKeyCombination kNoShortcut{};

constexpr MenuItemSpec kFileItems[] = {
    {&frmGPAtwo::mnuFileNew, "mnuFileNew", "&New", Qt::CTRL | Qt::Key_N},
    {&frmGPAtwo::mnuFileBar1, "mnuFileBar1", "-", kNoShortcut},
    {&frmGPAtwo::mnuFileExit, "mnuFileExit", "&Exit", Qt::CTRL | Qt::Key_X},
};
constexpr MenuItemSpec kEditItems[] = {
    {&frmGPAtwo::mnuEditClearValues, "mnuEditClearValues", "Clear Values", kNoShortcut},
    {&frmGPAtwo::mnuEnterValues, "mnuEnterValues", "Enter Values", kNoShortcut},
    {&frmGPAtwo::mnuTotalGPA, "mnuTotalGPA", "Calculate GPA", kNoShortcut},
};
constexpr MenuItemSpec kHelpItems[] = {
    {&frmGPAtwo::mnuReadMe, "mnuReadMe", "ReadMe", kNoShortcut},
    {&frmGPAtwo::mnuInstructions, "mnuInstructions", "Instructions", QKeyCombination(Qt::Key_F1)},
};
constexpr MenuSpec kMenus[] = {
    {&frmGPAtwo::mnuFile, "mnuFile", "&File", kFileItems},
    {&frmGPAtwo::mnuEdit, "mnuEdit", "&Edit", kEditItems},
    {&frmGPAtwo::mnuHelp, "mnuHelp", "&Help", kHelpItems},
};

// The window's client area: maroon, with the drawn lines on it.
class Backdrop : public QWidget {
 public:
  explicit Backdrop(QWidget* parent) : QWidget(parent) {
    setObjectName("Backdrop");
    // The maroon needs both the Window colour and setAutoFillBackground, as a child widget
    // otherwise fills no background. The palette also passes down to the controls inside, so one
    // meant to look different has to set its own.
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
      // Width 0 is a cosmetic pen, one pixel wide whatever the painter's transform. The plain
      // lines ask the application's palette because this widget's own WindowText is kForeground.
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
  // The style draws the button from an option without text, and the caption is then drawn here
  // with wrapping; left in the option, it would be drawn twice. TextShowMnemonic keeps the & of
  // "E&xit" from showing as a character.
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

// Starts from the box's current palette, changes what the kind calls for and sets it once at the
// end. setColor without a group changes the active, inactive and disabled colours alike.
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

// Gives the rules the text as UTF-8, untrimmed; an empty box gives an empty string.
std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

void SetText(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

}  // namespace

// The order counts: SetTabOrder and Wire read pointers that BuildControls and BuildMenus set. The
// size constraint at the end ties the window to its size hint, which follows from the fixed
// Backdrop and the menu bar, so the user cannot resize it.
frmGPAtwo::frmGPAtwo(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmGPAtwo");
  setWindowTitle(QString::fromLatin1(kCaption));
  // CustomizeWindowHint drops the default title bar hints, so only those named here are asked for:
  // no minimise or maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(look::MakeFont(kDialogFont));
  auto* canvas = new Backdrop(this);
  setCentralWidget(canvas);
  BuildControls(canvas);
  new FocusRing(canvas);
  BuildMenus();
  SetTabOrder();
  Wire();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmGPAtwo::BuildControls(QWidget* canvas) {
  for (const TextBoxSpec& design : kTextBoxes) {
    auto* box = new QLineEdit(canvas);
    box->setObjectName(design.name);
    // A line edit keeps only 32767 characters unless told otherwise; the boxes
    // have no length limit, and nothing the student types or pastes is cut.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setGeometry(look::ToPixels(design.at));
    box->setAccessibleName(design.accessibleName);
    StyleTextBox(box, design.kind);
    box->installEventFilter(this);
    this->*design.box = box;
  }
  courseTable = new CourseTable(this);
  // One selection across the visible columns: a row chosen in any of them is
  // the selected row of all three. The hidden lst3 keeps a selection of its own.
  QItemSelectionModel* shared = nullptr;
  for (const ListSpec& design : kLists) {
    auto* list = new CourseColumn(courseTable, design.column, canvas);
    list->setObjectName(design.name);
    list->setGeometry(look::ToPixels(design.at));
    list->setAccessibleName(design.accessibleName);
    list->setVisible(design.visible);
    // Qt takes a selection model only if it works on the same model as the view, so this relies on
    // the columns sharing courseTable. The first visible row of kLists, lst1, finds shared still
    // null and keeps its own model; lstLetters and Lst2 then take that one.
    if (design.visible && shared) list->setSelectionModel(shared);
    if (design.visible && !shared) shared = list->selectionModel();
    this->*design.list = list;
  }
  for (const ButtonSpec& design : kButtons) {
    auto* button = new CaptionButton(QString::fromLatin1(design.caption), canvas);
    button->setObjectName(design.name);
    // A reader says the caption without its access-key mark or the leading
    // blank of " Clear Values", which is there only for the eye.
    button->setAccessibleName(QString::fromLatin1(design.caption).remove(u'&').trimmed());
    button->setGeometry(look::ToPixels(design.at));
    button->setAutoDefault(false);
    button->setPalette(QApplication::palette());  // the desktop's button colours, not the maroon
    this->*design.button = button;
  }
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
    this->*design.label = label;
  }
}

void frmGPAtwo::BuildMenus() {
  for (const MenuSpec& design : kMenus) {
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(design.caption));
    menu->setObjectName(design.name);
    for (const MenuItemSpec& item : design.items) {
      const QString caption = QString::fromLatin1(item.caption);
      // A separator is an action too, so mnuFileBar1 gets a valid pointer and an object name like
      // the rest.
      QAction* action = caption == u"-" ? menu->addSeparator() : menu->addAction(caption);
      action->setObjectName(item.name);
      if (item.shortcut != kNoShortcut) action->setShortcut(item.shortcut);
      this->*item.action = action;
    }
    this->*design.menu = menu;
  }
}

// Tab follows each control's place in the order, not where it stands; the
// disabled totals and the hidden lst3 keep their places but never take focus.
void frmGPAtwo::SetTabOrder() {
  // Merges the three tables and sorts by tab number: txtCH 0, txtLG 1, then the buttons from
  // cmdEnter 2 to cmdClearV 6, then Lst2 7 before lst1 8, and so on to txtTotalCH 34.
  std::vector<std::pair<int, QWidget*>> order;
  for (const TextBoxSpec& design : kTextBoxes) order.emplace_back(design.tab, this->*design.box);
  for (const ListSpec& design : kLists) order.emplace_back(design.tab, this->*design.list);
  for (const ButtonSpec& design : kButtons) order.emplace_back(design.tab, this->*design.button);
  std::ranges::sort(order, {}, &std::pair<int, QWidget*>::first);
  // Has to run in ascending order, because setTabOrder moves its second widget to follow its
  // first: each call adds one control to the finished part of the chain. The 18 controls give 17
  // calls.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1].second, order[i].second);
}

void frmGPAtwo::Wire() {
  connect(cmdEnter, &QPushButton::clicked, this, &frmGPAtwo::cmdEnterClick);
  connect(cmdTotal, &QPushButton::clicked, this, &frmGPAtwo::cmdTotalClick);
  connect(cmdStartOver, &QPushButton::clicked, this, &frmGPAtwo::cmdStartOverClick);
  connect(cmdExit, &QPushButton::clicked, this, &frmGPAtwo::cmdExitClick);
  connect(cmdClearV, &QPushButton::clicked, this, &frmGPAtwo::cmdClearVClick);
  connect(mnuFileNew, &QAction::triggered, this, &frmGPAtwo::mnuFileNewClick);
  connect(mnuFileExit, &QAction::triggered, this, &frmGPAtwo::mnuFileExitClick);
  connect(mnuEditClearValues, &QAction::triggered, this, &frmGPAtwo::mnuEditClearValuesClick);
  connect(mnuReadMe, &QAction::triggered, this, &frmGPAtwo::mnuReadMeClick);
  connect(mnuInstructions, &QAction::triggered, this, &frmGPAtwo::mnuInstructionsClick);
}

void frmGPAtwo::FormLoad() {
  frmSplash splash;
  splash.exec();
}

// Polishing and adjustSize settle the size first, because the centred position depends on it.
void frmGPAtwo::ShowCentred() {
  ensurePolished();
  adjustSize();
  CentreWhenFramed(this);
  show();
  activateWindow();
  txtCH->setFocus();
}

// A text box would take the menus' shortcut keys for itself (Ctrl+X as Cut);
// the menus come first, wherever the focus is.
bool frmGPAtwo::eventFilter(QObject* watched, QEvent* event) {
  // Before a key press Qt asks the focused widget with ShortcutOverride whether it wants the key,
  // and a line edit claims Ctrl+X. Returning true keeps the question from the box and ignore()
  // leaves it unclaimed, so Qt goes on to the menus: Ctrl+X in txtCH runs mnuFileExit. Keys that
  // match no menu item, such as Ctrl+C, go through to the box.
  if (event->type() == QEvent::ShortcutOverride) {
    const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
    for (const MenuSpec& menu : kMenus) {
      for (const MenuItemSpec& item : menu.items) {
        if (item.shortcut != kNoShortcut && item.shortcut == pressed) {
          event->ignore();
          return true;
        }
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmGPAtwo::closeEvent(QCloseEvent* event) {
  // The event is accepted whether or not a farewell is said, so a close is never refused.
  if (!ended_) EndProgram();
  event->accept();
}

// A refused entry leaves both boxes as typed, so the student can correct them; an accepted one is
// in the table before the boxes are cleared. The GPA and totals are not touched here and go on
// showing the last calculation.
void frmGPAtwo::cmdEnterClick() {
  const course::Entry entry = course::EnterCourse(Text(txtCH), Text(txtLG));
  if (!entry.row) return Say(entry.message);
  courseTable->append(*entry.row);
  ClearAll();
}

// All or nothing: if the result carries a message, no box changes and the old figures stay.
// Otherwise the earlier figures are written back too, in the form Calculate returns them, over
// what was typed.
void frmGPAtwo::cmdTotalClick() {
  const std::string earlier1 = Text(txt1), earlier2 = Text(txt2), earlier3 = Text(txt3);
  const gpa::Output result = gpa::Calculate({courseTable->rows(), {earlier1, earlier2, earlier3}});
  if (!result.message.empty()) return Say(result.message);
  SetText(txtGPA, result.gpa);
  SetText(txt1, result.earlier[0]);
  SetText(txt2, result.earlier[1]);
  SetText(txt3, result.earlier[2]);
  SetText(txtTotalQ, result.totalQuality);
  // txtTotalC takes the attempted hours and txtTotalCH the earned ones, which the names do not
  // tell apart.
  SetText(txtTotalC, result.totalAttempted);
  SetText(txtTotalCH, result.totalEarned);
}

// Empties the table and all nine text boxes, earlier figures included, without asking first.
void frmGPAtwo::cmdStartOverClick() {
  for (QLineEdit* box : {txtLG, txtCH, txtGPA, txtTotalC, txtTotalQ, txtTotalCH}) box->clear();
  // The four lists are the columns of one table: its rows go from all at once.
  courseTable->clear();
  for (QLineEdit* box : {txt1, txt2, txt3}) box->clear();
}

void frmGPAtwo::cmdExitClick() {
  // Comes before exit() because the message box runs an event loop of its own.
  EndProgram();
  // Ends the event loop without a close request, so the farewell is not shown again.
  ended_ = true;
  QCoreApplication::exit(0);
}

void frmGPAtwo::cmdClearVClick() { ClearAll(); }

// The menu commands run the same code as the buttons, so leaving by the menu also says the
// farewell and sets ended_.
void frmGPAtwo::mnuFileNewClick() { cmdStartOverClick(); }
void frmGPAtwo::mnuFileExitClick() { cmdExitClick(); }
void frmGPAtwo::mnuEditClearValuesClick() { ClearAll(); }
void frmGPAtwo::mnuReadMeClick() { helpdocs::Open(this, QString::fromLatin1(helpdocs::kReadMe)); }
void frmGPAtwo::mnuInstructionsClick() { helpdocs::Open(this, QString::fromLatin1(helpdocs::kInstructions)); }

// Clears only the two entry boxes, despite the name: courses, earlier figures and results stay.
void frmGPAtwo::ClearAll() {
  txtCH->clear();
  txtLG->clear();
}

// Only says the farewell; cmdExitClick and closeEvent do the ending. The message is chosen from
// the text in txtGPA, and when FarewellMessage returns none, no box appears.
void frmGPAtwo::EndProgram() {
  if (const auto message = farewell::FarewellMessage(Text(txtGPA))) Say(*message);
}

// A string_view need not end in a null character, so the length goes along with the pointer, cast
// to the signed type Qt counts in.
void frmGPAtwo::Say(std::string_view message) {
  messages::ShowMessage(this, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}
