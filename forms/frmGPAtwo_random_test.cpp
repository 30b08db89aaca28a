// A random student on the real window: a seeded run of many actions (typing,
// pasting and composing texts of every kind into the boxes, clicks on every
// button, list row and menu item, the keyboard's keys and shortcuts, leaving
// the program) with the window's promises checked after every single action:
//
//  - an action adds at most one course to the course table, rows go only
//    all at once, and every row is a whole, consistent course (no empty
//    text);
//  - a refused entry leaves both entry boxes as typed and adds no row, and a
//    typed text always lands in its box whole;
//  - the result box holds the empty text or a number text;
//  - every message is one of the program's own;
//  - leaving shows the farewell exactly once (then a fresh window takes over).
//
// TALLISK_SEED picks the run (a fixed seed by default) and TALLISK_ACTIONS its
// length; a failing run prints the seed and the last actions, which replay it.
// TALLISK_TRACE=1 prints every action as it goes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/course.h"
#include "coursetable/coursecolumn.h"
#include "farewell/farewell.h"
#include "forms/test_support.h"
#include "forms/test_window.h"
#include "gpa/gpa.h"
#include "help/helpdocs.h"
#include "numtext/numtext.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr long kDefaultActions = 100'000;

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
  const QByteArray value = qgetenv(name);
  if (value.isEmpty()) return fallback;
  bool ok = false;
  const qulonglong number = value.toULongLong(&ok);
  return ok ? number : fallback;
}

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // Plain modulo rather than the standard distributions, whose results may
  // differ between libraries: a seed must replay the same run everywhere.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  bool oneIn(std::size_t n) { return below(n) == 0; }
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  std::mt19937_64 engine_;
};

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// --- What a student types -------------------------------------------------

const char* const kNumberPieces[] = {
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "9",
    "12",
    "03",
    ".",
    "5.",
    ".5",
    "-",
    "+",
    "e",
    "E",
    "e-",
    "E+",
    " ",
    "  ",
    "1e308",
    "1e309",
    "-1e308",
    "1e-400",
    "4.9e-324",
    "999999999999999",
    "2.0005",
    "3.4567",
    "1.7976931348623157e308",
};
const char* const kGoodHours[] = {"1", "2", "3", "4", "5", "0", "3.5", "-3", "03", "1.5", "4.0", " 3 ", "1e1"};
const char* const kGoodFigures[] = {"3.5", "2", "4", "3.2", "2.8", "5", "-1", "0", "3.4567", "2.001", ".5"};
const char* const kLetters[] = {
    "A", "a", "B", "b", "C", "c", "D", "d", "F", "f", "E", "e", " A", "A ", "AB", "\u00c4", "\uff21", "\u0391",
};
const char* const kBlanks[] = {"", " ", "   ", "\u00a0", "\u3000", "\u2003"};
// Scripts, marks, digits of other systems, direction and joiner controls,
// characters outside the basic plane.
const char* const kUnicode[] = {
    "\u00e9",
    "\u00df",
    "\u03a9",
    "\u0416",
    "\u4e2d\u6587",
    "\u0627\u0644\u0639\u0631\u0628\u064a\u0629",
    "\u05e2\u05d1\u05e8\u05d9\u05ea",
    "\u0939\u093f\u0928\u094d\u0926\u0940",
    "\u0301",
    "\u20dd",
    "\uff13",
    "\u0663",
    "\u0969",
    "\u00b2",
    "\u2155",
    "\u200b",
    "\u200d",
    "\u200e",
    "\u200f",
    "\u202e",
    "\u2066",
    "\ufeff",
    "\ufffd",
    "\U0001F600",
    "\U0001F468\u200d\U0001F469\u200d\U0001F467",
    "\U0001D7D1",
    "\U00010000",
    "\U0010FFFD",
    "\ue000",
};
const char* const kHostile[] = {
    "<b>bold</b>", "&Exit",   "&&",      "%s%n%x%p",
    "$(reboot)",   "`id`",    "${HOME}", "'; DROP TABLE courses; --",
    "\\",          "\"",      "'",       "<img src=x onerror=alert(1)>",
    "&amp;",       "\\u0000", "..",      "--3",
    "3 5",         "1,5",     "0x1A",    "1e",
    "3..",         "inf",     "nan",     "-inf",
    "1d3",         "(3)",     "3-",      "$3",
};

// Characters the keyboard cannot type into a line edit, but a paste or an
// input method can deliver: controls, the null character, lone surrogates,
// non-characters.
QString OddCharacters(Dice& dice) {
  QString text;
  const std::size_t count = 1 + dice.below(4);
  for (std::size_t i = 0; i < count; ++i) {
    switch (dice.below(5)) {
      case 0:
        text += QChar(static_cast<char16_t>(dice.below(32)));
        break;
      case 1:
        text += QChar(static_cast<char16_t>(0x7f + dice.below(33)));
        break;
      case 2:
        text += QChar(static_cast<char16_t>(0xd800 + dice.below(0x800)));
        break;
      case 3:
        text += QChar(dice.oneIn(2) ? u'\ufffe' : u'\uffff');
        break;
      default:
        text += QChar(u'\n');
        break;
    }
  }
  return text;
}

QString PrintableAscii(Dice& dice, std::size_t length) {
  QString text;
  text.reserve(static_cast<qsizetype>(length));
  for (std::size_t i = 0; i < length; ++i) text += QChar(static_cast<char16_t>(' ' + dice.below(95)));
  return text;
}

enum class Box { Hours, Letter, Earlier };

// A text as a student might type it: mostly what the box expects, right or
// wrong, and now and then anything at all.
QString RandomText(Dice& dice, Box box) {
  const std::size_t kind = dice.below(100);
  if (kind < 35) {
    switch (box) {
      case Box::Hours:
        return Utf8(dice.pick(kGoodHours));
      case Box::Letter:
        return Utf8(dice.pick(kLetters));
      case Box::Earlier:
        return Utf8(dice.pick(kGoodFigures));
    }
  }
  if (kind < 55) {
    QString text;
    const std::size_t pieces = 1 + dice.below(3);
    for (std::size_t i = 0; i < pieces; ++i) text += Utf8(dice.pick(kNumberPieces));
    return text;
  }
  if (kind < 62) return Utf8(dice.pick(kBlanks));
  if (kind < 72) return PrintableAscii(dice, 1 + dice.below(12));
  if (kind < 82) {
    QString text;
    const std::size_t pieces = 1 + dice.below(3);
    for (std::size_t i = 0; i < pieces; ++i) text += Utf8(dice.pick(kUnicode));
    return text;
  }
  if (kind < 90) return Utf8(dice.pick(kHostile));
  if (kind < 96) return OddCharacters(dice) + Utf8(dice.pick(kNumberPieces));
  // Long texts: up to a few thousand characters, and rarely more than a line
  // edit keeps by default (32767). Megabytes have a test of their own.
  const std::size_t length = dice.oneIn(100) ? 32'760 + dice.below(100) : 100 + dice.below(1'500);
  QString text = PrintableAscii(dice, length);
  for (int i = 0; i < 8; ++i) {
    text.insert(static_cast<qsizetype>(dice.below(static_cast<std::size_t>(text.size()))), Utf8(dice.pick(kUnicode)));
  }
  return text;
}

// What a key press can put into a line edit: printable characters, format
// characters (joiners, direction marks), private use, and whole surrogate
// pairs. Everything else comes only by paste or input method.
QString Typeable(const QString& text) {
  QString typeable;
  for (const char32_t c : text.toUcs4()) {
    const auto category = QChar::category(c);
    if (c > 0xffff || QChar::isPrint(c) || category == QChar::Other_Format || category == QChar::Other_PrivateUse) {
      typeable += QString::fromUcs4(&c, 1);
    }
  }
  return typeable;
}

std::string Quote(const QString& text) {
  QString shown;
  for (const QChar c : text.left(40)) {
    if (c.isPrint() && c != u'\\') {
      shown += c;
    } else {
      shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
  }
  if (text.size() > 40) shown += QStringLiteral("...(%1 chars)").arg(text.size());
  return "'" + shown.toStdString() + "'";
}

// --- The keyboard -----------------------------------------------------------

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};

// Keys pressed into whatever has the focus (or an open menu).
const Key kKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
    {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Insert, Qt::NoModifier, "Insert"},
    {Qt::Key_F2, Qt::NoModifier, "F2"},
    {Qt::Key_F10, Qt::NoModifier, "F10"},
    {Qt::Key_Menu, Qt::NoModifier, "Menu"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    {Qt::Key_K, Qt::ControlModifier, "Ctrl+K"},
    {Qt::Key_W, Qt::ControlModifier, "Ctrl+W"},
    {Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q"},
    {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
    {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Delete"},
    {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_Left, Qt::ControlModifier, "Ctrl+Left"},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Right"},
    {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
    {Qt::Key_F, Qt::AltModifier, "Alt+F"},
    {Qt::Key_E, Qt::AltModifier, "Alt+E"},
    {Qt::Key_H, Qt::AltModifier, "Alt+H"},
    {Qt::Key_N, Qt::AltModifier, "Alt+N"},
    {Qt::Key_F4, Qt::AltModifier, "Alt+F4"},
    {Qt::Key_1, Qt::NoModifier, "1"},
    {Qt::Key_A, Qt::NoModifier, "A"},
};

// --- The window as a student leaves it ---------------------------------------

// Everything a command can change, cheap to take after every action: the
// texts of all nine boxes, and of each list its row count, last row and
// selected row. Rows are only ever appended or cleared all at once, so these
// catch any change to the table.
struct Picture {
  std::array<QString, 9> boxes;
  std::array<int, 4> counts{};
  std::array<std::string, 4> lastRows;
  std::array<int, 4> selected{};
  bool operator==(const Picture&) const = default;
};

enum BoxIndex { TxtCH, TxtLG, Txt1, Txt2, Txt3, TxtGPA, TxtTotalQ, TxtTotalCH, TxtTotalC };

std::array<QLineEdit*, 9> Boxes(const TestWindow& w) {
  return {w.txtCH, w.txtLG, w.txt1, w.txt2, w.txt3, w.txtGPA, w.txtTotalQ, w.txtTotalCH, w.txtTotalC};
}
std::array<CourseColumn*, 4> Lists(const TestWindow& w) { return {w.lst1, w.Lst2, w.lstLetters, w.lst3}; }

Picture Take(const TestWindow& w) {
  Picture picture;
  const auto boxes = Boxes(w);
  for (std::size_t i = 0; i < boxes.size(); ++i) picture.boxes[i] = boxes[i]->text();
  const auto lists = Lists(w);
  for (std::size_t i = 0; i < lists.size(); ++i) {
    picture.counts[i] = lists[i]->count();
    picture.lastRows[i] = lists[i]->rowText(picture.counts[i] - 1);
    picture.selected[i] = lists[i]->selectedRow();
  }
  return picture;
}

// --- The run -----------------------------------------------------------------

class RandomStudent {
 public:
  explicit RandomStudent(std::uint64_t seed) : dice_(seed) { openWindow(); }
  ~RandomStudent() {
    closeMenus();
    window_.reset();
  }
  RandomStudent(const RandomStudent&) = delete;
  RandomStudent& operator=(const RandomStudent&) = delete;

  // Runs the actions; the first broken promise ends the run and is returned.
  std::optional<std::string> run(long actions, bool trace) {
    for (index_ = 0; index_ < actions && !failure_; ++index_) {
      before_ = Take(*window_);
      messages_.shown.clear();
      viewer_.launched.clear();
      std::string action = act();
      if (trace) {
        const QWidget* focus = QApplication::focusWidget();
        std::printf("%ld: %s [focus %s, rows %d %d %d selected]\n", index_, action.c_str(),
                    focus ? focus->objectName().toUtf8().constData() : "none", window_->lst1->selectedRow(),
                    window_->Lst2->selectedRow(), window_->lstLetters->selectedRow());
      }
      recent_.push_back(std::move(action));
      if (recent_.size() > 15) recent_.pop_front();
      if (!failure_) checkAfterEveryAction();
      // Lets the window lay out and paint what the action changed, as the
      // event loop would between two inputs.
      if (!failure_ && window_) {
        QCoreApplication::processEvents();
        keepWindowActive();
      }
    }
    return failure_;
  }

  std::string recent() const {
    std::string text;
    long i = index_ - static_cast<long>(recent_.size());
    for (const std::string& action : recent_) text += "  #" + std::to_string(i++) + " " + action + "\n";
    return text;
  }

  long textsEntered = 0;
  long windowsOpened = 0;
  long coursesAccepted = 0;
  long entriesRefused = 0;
  long calculations = 0;
  long exits = 0;

 private:
  using Action = std::string (RandomStudent::*)();
  struct Weighted {
    int weight;
    Action action;
  };

  std::string act() {
    static const Weighted kActions[] = {
        {30, &RandomStudent::typeIntoABox},
        {12, &RandomStudent::pressEnter},
        {4, &RandomStudent::enterACourse},
        {6, &RandomStudent::pressCalculate},
        {3, &RandomStudent::clearValues},
        {1, &RandomStudent::startOver},
        {6, &RandomStudent::clickAListRow},
        {22, &RandomStudent::pressAKey},
        {4, &RandomStudent::typeIntoWhateverHasTheFocus},
        {3, &RandomStudent::chooseAMenuItem},
        {2, &RandomStudent::clickThroughAMenu},
        {2, &RandomStudent::askForHelp},
        {5, &RandomStudent::clickAnywhere},
        {4, &RandomStudent::clickIntoABox},
    };
    // Leaving is rare, so that tables grow and results pile up between exits.
    if (dice_.oneIn(400)) return leave();
    int total = 0;
    for (const Weighted& entry : kActions) total += entry.weight;
    int roll = static_cast<int>(dice_.below(static_cast<std::size_t>(total)));
    for (const Weighted& entry : kActions) {
      if (roll < entry.weight) return (this->*entry.action)();
      roll -= entry.weight;
    }
    return {};
  }

  // --- Actions ---

  std::string typeIntoABox() {
    closeMenus();
    const std::pair<QLineEdit*, Box> targets[] = {
        {window_->txtCH, Box::Hours},  {window_->txtLG, Box::Letter}, {window_->txt1, Box::Earlier},
        {window_->txt2, Box::Earlier}, {window_->txt3, Box::Earlier}, {window_->txtGPA, Box::Earlier},
    };
    const auto [box, kind] = dice_.pick(targets);
    std::string how = focus(box);
    if (dice_.oneIn(2)) {
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      how += ", Ctrl+A";
    }
    QString text = RandomText(dice_, kind);
    ++textsEntered;
    before_ = Take(*window_);  // focusing may have selected the text
    const QString old = box->text();
    const qsizetype at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const qsizetype replaced = box->hasSelectedText() ? box->selectedText().size() : 0;

    std::string way;
    const std::size_t delivery = dice_.below(10);
    if (delivery < 5 && text.size() <= 24) {
      text = Typeable(text);
      way = "typed";
      type(box, text);
    } else if (delivery < 8 || box->isReadOnly()) {
      way = "pasted";
      QApplication::clipboard()->setText(text);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
      // An input method writes only into a box that takes input; the
      // read-only result box gets its texts by paste above.
      expect(box->inputMethodQuery(Qt::ImEnabled).toBool(), "an editable box takes input from an input method");
      way = "composed";
      QInputMethodEvent composed;
      composed.setCommitString(text);
      QApplication::sendEvent(box, &composed);
    }

    // Nothing typed leaves a selection standing; a paste of nothing deletes it.
    Picture expected = before_;
    if (!box->isReadOnly() && (!text.isEmpty() || way == "pasted")) {
      expected.boxes[static_cast<std::size_t>(indexOf(box))] = QString(old).replace(at, replaced, text);
    }
    expectPicture(expected, "the typed text lands whole in its box and nothing else changes");
    expect(messages_.shown.isEmpty(), "typing shows no message");
    return way + " " + Quote(text) + " into " + box->objectName().toStdString() + " (" + how + ")";
  }

  std::string pressEnter() {
    closeMenus();
    const std::string how = press(window_->cmdEnter);
    const std::string hours = before_.boxes[TxtCH].toStdString();
    const std::string letter = before_.boxes[TxtLG].toStdString();
    const course::Entry entry = course::EnterCourse(hours, letter);
    Picture expected = before_;
    if (entry.row) {
      ++coursesAccepted;
      const std::string row[] = {entry.row->qualityPoints, entry.row->earnedHours, entry.row->letter,
                                 entry.row->attemptedHours};
      for (std::size_t i = 0; i < 4; ++i) {
        ++expected.counts[i];
        expected.lastRows[i] = row[i];
      }
      expected.boxes[TxtCH].clear();
      expected.boxes[TxtLG].clear();
      expectPicture(expected, "an accepted course adds one row to each list and empties both boxes");
      expect(messages_.shown.isEmpty(), "an accepted course shows no message");
    } else {
      ++entriesRefused;
      expectPicture(expected, "a refused entry leaves both boxes as typed and adds no row");
      expect(messages_.shown == QStringList{Utf8(entry.message)}, "a refused entry shows its one message");
    }
    return "Enter (" + how + ") with " + Quote(before_.boxes[TxtCH]) + " / " + Quote(before_.boxes[TxtLG]);
  }

  // Hours and a letter typed over what the boxes held, then Enter: the way
  // the table grows.
  std::string enterACourse() {
    closeMenus();
    window_->txtCH->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(window_->txtCH, Qt::Key_A, Qt::ControlModifier);
    const QString hours = type(window_->txtCH, Utf8(dice_.pick(kGoodHours)));
    QTest::keyClick(window_->txtCH, Qt::Key_Tab);  // which selects all of txtLG
    const QString letter = type(window_->txtLG, Utf8(dice_.pick(kLetters)));
    before_ = Take(*window_);
    return "typed " + Quote(hours) + " and " + Quote(letter) + ", then " + pressEnter();
  }

  std::string pressCalculate() {
    closeMenus();
    const std::string how = press(window_->cmdTotal);
    ++calculations;
    std::array<std::string, 3> earlier;
    for (std::size_t i = 0; i < 3; ++i) earlier[i] = before_.boxes[Txt1 + i].toStdString();
    const gpa::Output result = gpa::Calculate({window_->courseTable->rows(), {earlier[0], earlier[1], earlier[2]}});
    Picture expected = before_;
    if (result.message.empty()) {
      expected.boxes[TxtGPA] = QString::fromStdString(result.gpa);
      for (std::size_t i = 0; i < 3; ++i) expected.boxes[Txt1 + i] = QString::fromStdString(result.earlier[i]);
      expected.boxes[TxtTotalQ] = QString::fromStdString(result.totalQuality);
      expected.boxes[TxtTotalCH] = QString::fromStdString(result.totalEarned);
      expected.boxes[TxtTotalC] = QString::fromStdString(result.totalAttempted);
      expect(messages_.shown.isEmpty(), "a calculation that succeeds shows no message");
      expect(!result.gpa.empty(), "a calculation that succeeds shows a result");
    } else {
      expect(messages_.shown == QStringList{Utf8(result.message)}, "a refused calculation shows its one message");
    }
    expectPicture(expected, "Calculate writes the result, the figures and the totals, or nothing");
    return "Calculate (" + how + ") with " + Quote(before_.boxes[Txt1]) + ", " + Quote(before_.boxes[Txt2]) + ", " +
           Quote(before_.boxes[Txt3]);
  }

  std::string clearValues() {
    closeMenus();
    std::string how;
    if (dice_.oneIn(2)) {
      how = press(window_->cmdClearV);
    } else {
      window_->mnuEditClearValues->trigger();
      how = "Edit menu";
    }
    Picture expected = before_;
    expected.boxes[TxtCH].clear();
    expected.boxes[TxtLG].clear();
    expectPicture(expected, "Clear Values empties the two entry boxes only");
    expect(messages_.shown.isEmpty(), "Clear Values shows no message");
    return "Clear Values (" + how + ")";
  }

  std::string startOver() {
    closeMenus();
    std::string how;
    switch (dice_.below(3)) {
      case 0:
        how = press(window_->cmdStartOver);
        break;
      case 1:
        window_->mnuFileNew->trigger();
        how = "File menu";
        break;
      default:
        QTest::keyClick(keyTarget(), Qt::Key_N, Qt::ControlModifier);
        how = "Ctrl+N";
        break;
    }
    expectPicture(Picture{{}, {0, 0, 0, 0}, {}, {-1, -1, -1, -1}}, "Start Over empties the whole window");
    expect(messages_.shown.isEmpty(), "Start Over shows no message");
    return "Start Over (" + how + ")";
  }

  std::string clickAListRow() {
    closeMenus();
    CourseColumn* const lists[] = {window_->lst1, window_->Lst2, window_->lstLetters};
    CourseColumn* list = dice_.pick(lists);
    if (list->count() == 0) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      expectPicture(before_, "a click on an empty list changes nothing");
      return "click on the empty " + list->objectName().toStdString();
    }
    const int row = static_cast<int>(dice_.below(static_cast<std::size_t>(list->count())));
    const QModelIndex index = window_->courseTable->index(row, list->modelColumn());
    list->scrollTo(index);
    const QRect rect = list->visualRect(index);
    const bool twice = dice_.oneIn(8);
    if (twice) {
      doubleClick(list->viewport(), rect.center());
    } else {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    for (const CourseColumn* column : lists) {
      expect(column->selectedRow() == row, "a row chosen in one column is selected in all three");
    }
    Picture expected = before_;
    for (std::size_t i = 0; i < 3; ++i) expected.selected[i] = row;
    expectPicture(expected, "choosing a row changes nothing but the selection");
    expect(messages_.shown.isEmpty(), "choosing a row shows no message");
    return std::string(twice ? "double-click" : "click") + " on row " + std::to_string(row) + " of " +
           list->objectName().toStdString();
  }

  std::string pressAKey() {
    const Key& key = dice_.pick(kKeys);
    QWidget* target = keyTarget();
    const std::string where =
        target->objectName().isEmpty() ? target->metaObject()->className() : target->objectName().toStdString();
    const bool inABox = qobject_cast<QLineEdit*>(target) && !QApplication::activePopupWidget();
    QTest::keyClick(target, key.key, key.modifiers);
    // Return, Escape and the keypad's Enter press no button from a box.
    if (inABox && (key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.key == Qt::Key_Escape)) {
      expectPicture(before_, "Return and Escape in a box change nothing");
      expect(messages_.shown.isEmpty(), "Return and Escape in a box show no message");
    }
    return std::string(key.name) + " in " + where;
  }

  // Characters typed into a button, a list or an open menu: a space presses
  // a button, a letter searches a list or picks a menu item.
  std::string typeIntoWhateverHasTheFocus() {
    QWidget* target = keyTarget();
    const std::string where =
        target->objectName().isEmpty() ? target->metaObject()->className() : target->objectName().toStdString();
    const QString text =
        Typeable(dice_.oneIn(2) ? PrintableAscii(dice_, 1 + dice_.below(3)) : RandomText(dice_, Box::Letter)).left(24);
    for (const char32_t c : text.toUcs4()) {
      if (ended()) break;
      typeCharacter(keyTarget(), c);
    }
    return "typed " + Quote(text) + " into " + where;
  }

  std::string chooseAMenuItem() {
    closeMenus();
    QAction* const items[] = {window_->mnuFileNew,     window_->mnuFileBar1, window_->mnuEditClearValues,
                              window_->mnuEnterValues, window_->mnuTotalGPA, window_->mnuReadMe,
                              window_->mnuInstructions};
    QAction* item = dice_.pick(items);
    item->trigger();
    checkMenuItem(item);
    return "menu item " + item->objectName().toStdString();
  }

  // The menu bar title, then an item of the menu it opens, with the mouse.
  std::string clickThroughAMenu() {
    closeMenus();
    QMenu* const menus[] = {window_->mnuFile, window_->mnuEdit, window_->mnuHelp};
    QMenu* menu = dice_.pick(menus);
    QMenuBar* bar = window_->menuBar();
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    pointAt(bar, title);
    QTest::mouseClick(bar, Qt::LeftButton, {}, title);
    expect(menu->isVisible(), "a click on a menu title opens its menu");
    if (failure_) return "click on menu " + menu->objectName().toStdString();
    const QList<QAction*> items = menu->actions();
    QAction* item = items[static_cast<qsizetype>(dice_.below(static_cast<std::size_t>(items.size())))];
    // Leaving stays as rare as in leave().
    if (item == window_->mnuFileExit && !dice_.oneIn(20)) item = window_->mnuFileNew;
    const QPoint itemCentre = menu->actionGeometry(item).center();
    pointAt(menu, itemCentre);
    QTest::mouseClick(menu, Qt::LeftButton, {}, itemCentre);
    if (!item->isSeparator()) {
      expect(!menu->isVisible(), "choosing an item closes its menu");
      checkMenuItem(item);
    }
    closeMenus();
    return "menu " + menu->objectName().toStdString() + " > " + item->objectName().toStdString() + " by mouse";
  }

  std::string askForHelp() {
    closeMenus();
    viewer_.starts = !dice_.oneIn(4);
    QTest::keyClick(keyTarget(), Qt::Key_F1);
    checkMenuItem(window_->mnuInstructions);
    return std::string("F1") + (viewer_.starts ? "" : " (no viewer starts)");
  }

  // A click anywhere on the window: a box, a button, a label, a list, the
  // bare background.
  std::string clickAnywhere() {
    closeMenus();
    QWidget* canvas = window_->centralWidget();
    const QPoint at(static_cast<int>(dice_.below(static_cast<std::size_t>(canvas->width()))),
                    static_cast<int>(dice_.below(static_cast<std::size_t>(canvas->height()))));
    QWidget* hit = canvas->childAt(at);
    if (!hit) hit = canvas;
    const std::string name = hit->objectName().isEmpty()
                                 ? (hit->parentWidget() ? hit->parentWidget()->objectName().toStdString() : "")
                                 : hit->objectName().toStdString();
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(canvas, at));
    return "click at (" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ") on " + name;
  }

  std::string clickIntoABox() {
    closeMenus();
    QLineEdit* const boxes[] = {window_->txtCH, window_->txtLG, window_->txt1,
                                window_->txt2,  window_->txt3,  window_->txtGPA};
    QLineEdit* box = dice_.pick(boxes);
    const QPoint at(static_cast<int>(dice_.below(static_cast<std::size_t>(box->width()))), box->height() / 2);
    std::string how;
    switch (dice_.below(3)) {
      case 0:
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        how = "click";
        break;
      case 1:
        doubleClick(box, at);
        how = "double-click";
        break;
      default:
        QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, at);
        how = "shift-click";
        break;
    }
    Picture expected = before_;
    expectPicture(expected, "a click into a box changes no text");
    expect(box->hasFocus(), "a click into a box gives it the focus");
    return how + " into " + box->objectName().toStdString();
  }

  // Exit button, File > Exit, Ctrl+X, or the window's close request.
  std::string leave() {
    closeMenus();
    std::string how;
    // Alt+X is left out: a button's access key presses it in an animation
    // that ends on a timer, and this run never waits.
    switch (dice_.below(4)) {
      case 0:
        how = press(window_->cmdExit);
        break;
      case 1:
        window_->mnuFileExit->trigger();
        how = "File menu";
        break;
      case 2:
        QTest::keyClick(keyTarget(), Qt::Key_X, Qt::ControlModifier);
        how = "Ctrl+X";
        break;
      default:
        window_->close();
        how = "close request";
        break;
    }
    checkFarewell();
    return "leave (" + how + ") showing " + Quote(before_.boxes[TxtGPA]);
  }

  void checkFarewell() {
    const std::optional<std::string> farewell = farewell::FarewellMessage(before_.boxes[TxtGPA].toStdString());
    expect(ended(), "leaving ends the program");
    expect(messages_.shown == (farewell ? QStringList{Utf8(*farewell)} : QStringList{}),
           "leaving shows the farewell exactly once");
    expectPicture(before_, "leaving changes nothing in the window");
  }

  // --- Helpers ---

  void openWindow() {
    window_ = std::make_unique<TestWindow>();
    window_->showCentred();
    // Shortcuts reach only the active window.
    expect(QTest::qWaitForWindowActive(window_.get()), "a new window becomes active");
    ++windowsOpened;
  }

  bool ended() const { return window_->hasEnded() || !window_->isVisible(); }

  // A click outside an open menu closes it, and the window is active again.
  void closeMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    keepWindowActive();
  }

  // On a desktop the window takes the activation back when a menu closes;
  // the offscreen platform leaves no window active, so that is done here, or
  // the keyboard shortcuts would stop reaching the window.
  void keepWindowActive() {
    if (!window_ || QApplication::activePopupWidget() || window_->isActiveWindow() || !window_->isVisible()) return;
    window_->activateWindow();
    QCoreApplication::processEvents();
  }

  QWidget* keyTarget() const {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return window_.get();
  }

  // Moves the pointer over a point of a widget, through its window as a real
  // mouse does. QTest's clicks on a widget leave the pointer where it was,
  // and a menu opened by such a click takes the click that follows on one of
  // its items for a press where the pointer never moved since it opened, which
  // closes it instead of choosing the item (Qt 6.8 reads the pointer from the
  // window system's last report; 6.4 asked QCursor).
  static void pointAt(QWidget* widget, QPoint at) {
    QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
  }

  // QTest's double-click is the second click alone; a mouse gives both.
  static void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  }

  // One key press that types the character; letters and digits come with
  // their own key, as from a keyboard.
  static void typeCharacter(QWidget* target, char32_t c) {
    const Qt::Key code = c < 0x80 && QChar::isLetterOrNumber(c) ? static_cast<Qt::Key>(QChar::toUpper(c))
                         : c == U' '                            ? Qt::Key_Space
                                                                : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, target, code, QString::fromUcs4(&c, 1), Qt::NoModifier);
  }

  // Types what the keyboard can of the text, and returns that.
  static QString type(QLineEdit* box, const QString& text) {
    const QString typeable = Typeable(text);
    for (const char32_t c : typeable.toUcs4()) typeCharacter(box, c);
    return typeable;
  }

  // The box's place in a Picture.
  int indexOf(const QLineEdit* box) const {
    const auto boxes = Boxes(*window_);
    return static_cast<int>(std::find(boxes.begin(), boxes.end(), box) - boxes.begin());
  }

  std::string focus(QLineEdit* box) {
    switch (dice_.below(3)) {
      case 0:
        box->setFocus(Qt::OtherFocusReason);
        return "focused";
      case 1:
        QTest::mouseClick(
            box, Qt::LeftButton, {},
            QPoint(static_cast<int>(dice_.below(static_cast<std::size_t>(box->width()))), box->height() / 2));
        return "clicked";
      default:
        box->setFocus(Qt::TabFocusReason);
        return "tabbed";
    }
  }

  // A button pressed with the mouse, from the keyboard while it has the
  // focus, or by its click.
  std::string press(QPushButton* button) {
    switch (dice_.below(3)) {
      case 0:
        QTest::mouseClick(button, Qt::LeftButton);
        return "mouse";
      case 1:
        button->setFocus(Qt::TabFocusReason);
        before_ = Take(*window_);
        QTest::keyClick(button, Qt::Key_Space);
        return "space bar";
      default:
        button->click();
        return "click";
    }
  }

  // What a menu item does, checked against the window as it was before.
  void checkMenuItem(const QAction* item) {
    if (item == window_->mnuFileExit) return checkFarewell();
    Picture expected = before_;
    if (item == window_->mnuFileNew) {
      expected = Picture{{}, {0, 0, 0, 0}, {}, {-1, -1, -1, -1}};
    } else if (item == window_->mnuEditClearValues) {
      expected.boxes[TxtCH].clear();
      expected.boxes[TxtLG].clear();
    }
    expectPicture(expected, "a menu item does its own command and nothing else");
    if (item == window_->mnuReadMe || item == window_->mnuInstructions) {
      const QString name =
          QString::fromLatin1(item == window_->mnuReadMe ? helpdocs::kReadMe : helpdocs::kInstructions);
      expect(viewer_.launched == QStringList{helpdocs::DocumentPath(name)}, "help starts one viewer on its document");
      expect(messages_.shown == (viewer_.starts ? QStringList{} : QStringList{helpdocs::CannotOpen(name)}),
             "help says so only when no viewer starts");
    } else {
      expect(viewer_.launched.isEmpty(), "only help starts a viewer");
      expect(messages_.shown.isEmpty(), "a menu item other than help shows no message");
    }
  }

  // However the student moved the selection of a visible column, the other
  // two follow it, so the three always show the same row (or none).
  void checkSelectionFollows() {
    const int row = window_->lst1->selectedRow();
    expect(window_->Lst2->selectedRow() == row && window_->lstLetters->selectedRow() == row,
           "the three visible columns show the same selected row");
  }

  bool isOwnMessage(const QString& message) const {
    static const QStringList kOwn = messages::OwnMessages();
    if (kOwn.contains(message)) return true;
    const auto farewell = farewell::FarewellMessage(window_->txtGPA->text().toStdString());
    return farewell && message == Utf8(*farewell);
  }

  void checkAfterEveryAction() {
    for (const QString& message : messages_.shown) {
      expect(isOwnMessage(message), "every message is one of the program's own: " + Quote(message));
    }
    const QString gpaText = window_->txtGPA->text();
    expect(gpaText.isEmpty() || numtext::IsNumberText(gpaText.toStdString()),
           "the result box holds the empty text or a number text: " + Quote(gpaText));
    for (const QLineEdit* total : {window_->txtTotalQ, window_->txtTotalC, window_->txtTotalCH}) {
      expect(total->text().isEmpty() || numtext::IsNumberText(total->text().toStdString()),
             "a total is the empty text or a number text");
    }
    checkNewRows();
    if (!ended()) checkSelectionFollows();

    if (ended()) {
      ++exits;
      const auto farewell = farewell::FarewellMessage(gpaText.toStdString());
      expect(messages_.shown.count(farewell ? Utf8(*farewell) : QString()) == (farewell ? 1 : 0),
             "the farewell is shown exactly once");
      closeMenus();
      window_.reset();
      rowsChecked_ = 0;
      openWindow();
    }
  }

  // The rows added since the last action: at most one, a whole course
  // computed from its hours and letter.
  void checkNewRows() {
    const int rows = window_->lst1->count();
    expect(rows <= rowsChecked_ + 1, "an action adds at most one course");
    if (rows < rowsChecked_) {
      expect(rows == 0, "rows are only ever removed all at once");
      rowsChecked_ = 0;
    }
    for (int i = rowsChecked_; i < rows && !failure_; ++i) {
      const course::Row row = {window_->lst1->rowText(i), window_->Lst2->rowText(i), window_->lstLetters->rowText(i),
                               window_->lst3->rowText(i)};
      expect(
          !row.qualityPoints.empty() && !row.earnedHours.empty() && !row.letter.empty() && !row.attemptedHours.empty(),
          "no row text is empty");
      // The hours and letter as typed are kept in the row; course entry says
      // what the rest of it must be.
      const course::Entry entry = course::EnterCourse(row.attemptedHours, row.letter);
      expect(entry.row.has_value(), "a row holds a letter grade and its hours");
      expect(entry.row == row, "a row is the course that course entry makes of its hours and letter");
    }
    rowsChecked_ = rows;
  }

  // Compares the window with the picture expected of it, and names what differs.
  void expectPicture(const Picture& expected, const std::string& promise) {
    const Picture actual = Take(*window_);
    if (actual == expected || failure_) return;
    static const char* const kBoxNames[] = {"txtCH",  "txtLG",     "txt1",       "txt2",     "txt3",
                                            "txtGPA", "txtTotalQ", "txtTotalCH", "txtTotalC"};
    static const char* const kListNames[] = {"lst1", "Lst2", "lstLetters", "lst3"};
    std::string differences;
    for (std::size_t i = 0; i < actual.boxes.size(); ++i) {
      if (actual.boxes[i] != expected.boxes[i]) {
        differences += std::string("\n  ") + kBoxNames[i] + " is " + Quote(actual.boxes[i]) + ", expected " +
                       Quote(expected.boxes[i]);
      }
    }
    for (std::size_t i = 0; i < actual.counts.size(); ++i) {
      if (actual.counts[i] != expected.counts[i] || actual.lastRows[i] != expected.lastRows[i] ||
          actual.selected[i] != expected.selected[i]) {
        differences += std::string("\n  ") + kListNames[i] + " has " + std::to_string(actual.counts[i]) +
                       " rows ending in '" + actual.lastRows[i] + "', row " + std::to_string(actual.selected[i]) +
                       " selected; expected " + std::to_string(expected.counts[i]) + " ending in '" +
                       expected.lastRows[i] + "', row " + std::to_string(expected.selected[i]);
      }
    }
    failure_ = promise + differences;
  }

  void expect(bool holds, const std::string& promise) {
    if (!holds && !failure_) failure_ = promise;
  }

  Dice dice_;
  MessageRecorder messages_;
  LaunchRecorder viewer_;
  std::unique_ptr<TestWindow> window_;
  Picture before_;
  int rowsChecked_ = 0;
  long index_ = 0;
  std::deque<std::string> recent_;
  std::optional<std::string> failure_;
};

// The offscreen platform says it cannot raise a window or grab the keyboard
// each time a menu opens: thousands of lines that hide what matters.
QtMessageHandler previousHandler = nullptr;
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(u"This plugin does not support")) return;
  if (previousHandler) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

TEST(RandomStudent, KeepsEveryPromiseThroughAHundredThousandActions) {
  previousHandler = qInstallMessageHandler(QuietOffscreenNotices);
  const std::uint64_t seed = Setting("TALLISK_SEED", kDefaultSeed);
  const long actions = static_cast<long>(Setting("TALLISK_ACTIONS", kDefaultActions));
  std::printf("random student: TALLISK_SEED=%llu, %ld actions\n", static_cast<unsigned long long>(seed), actions);
  std::fflush(stdout);

  RandomStudent student(seed);
  const std::optional<std::string> failure = student.run(actions, !qgetenv("TALLISK_TRACE").isEmpty());
  qInstallMessageHandler(previousHandler);
  if (failure) {
    FAIL() << "broken: " << *failure << "\nTALLISK_SEED=" << seed << " replays this run; the last actions were:\n"
           << student.recent();
  }
  std::printf(
      "random student: %ld texts typed, pasted or composed; %ld courses accepted, %ld entries refused; "
      "%ld calculations; %ld windows, %ld exits\n",
      student.textsEntered, student.coursesAccepted, student.entriesRefused, student.calculations,
      student.windowsOpened, student.exits);
}

}  // namespace
