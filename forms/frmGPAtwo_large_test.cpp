// Inputs far beyond any real use, through the window: megabyte texts in every
// box and a table of two hundred thousand courses, with Calculate over them.
// The window must keep every text whole, answer with its own messages and
// results, and go on painting; how long it takes is not the question here.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "coursetable/coursecolumn.h"
#include "forms/test_support.h"
#include "forms/test_window.h"

namespace {

constexpr qsizetype kMegabyte = qsizetype{1} << 20;

// A megabyte of everything a paste can bring: digits, letters, several
// scripts, direction marks, joiners, characters outside the basic plane,
// controls and the null character.
QString MegabyteOfEverything() {
  const QString pattern = QString::fromUtf8("3.5 A\u00e9\u4e2d\u0627\u0644\u202e\u200d\U0001F600\t\n<b>&x$(id)") +
                          QChar(u'\0') + QChar(u'\x7f');
  QString text;
  text.reserve(kMegabyte + pattern.size());
  while (text.size() < kMegabyte) text += pattern;
  return text;
}

class LargeInputTest : public ShownMainWindow {
 protected:
  // As the student would: select what the box holds and paste over it.
  static void paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }

  // Lays out and paints everything now, megabyte rows and texts included.
  void paint() {
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.grab().isNull());
  }

  void enter(const QString& hours, const QString& letter) {
    window.txtCH->setText(hours);
    window.txtLG->setText(letter);
    window.cmdEnter->click();
  }
};

TEST_F(LargeInputTest, AMegabyteInEveryBoxIsKeptWhole) {
  const QString everything = MegabyteOfEverything();
  for (QLineEdit* box : {window.txtCH, window.txtLG, window.txt1, window.txt2, window.txt3}) {
    paste(box, everything);
    EXPECT_EQ(box->text(), everything) << box->objectName().toStdString();
  }
  paste(window.txtGPA, everything);  // read-only: the paste changes nothing
  EXPECT_EQ(window.txtGPA->text(), "");
  paint();

  window.cmdEnter->click();
  window.cmdTotal->click();
  EXPECT_EQ(messages.shown, (QStringList{"  Invalid Character", "Invalid Character in box #1"}));
  for (QLineEdit* box : {window.txtCH, window.txtLG, window.txt1, window.txt2, window.txt3}) {
    EXPECT_EQ(box->text(), everything) << box->objectName().toStdString();
  }
  EXPECT_EQ(window.lst1->count(), 0);

  // Typing goes on at the end of a megabyte.
  window.txt3->setFocus();
  QTest::keyClick(window.txt3, Qt::Key_End);
  QTest::keyClick(window.txt3, Qt::Key_4);
  EXPECT_EQ(window.txt3->text(), everything + "4");
  paint();

  window.cmdStartOver->click();
  for (const QLineEdit* box : window.findChildren<QLineEdit*>()) EXPECT_EQ(box->text(), "");
  paint();
}

// A megabyte can still be a number: blanks before the hours, or a figure
// with a million decimals.
TEST_F(LargeInputTest, MegabyteNumbersCountAsNumbers) {
  const QString hours = QString(kMegabyte, u' ') + "3";
  const QString thirds = "3." + QString(kMegabyte, u'3');            // 3.333...
  const QString almostZero = "0." + QString(kMegabyte, u'0') + "1";  // too small for a double: worth 0
  const QString tooLarge = "1" + QString(kMegabyte, u'0');           // beyond the double range

  paste(window.txtCH, tooLarge);
  window.txtLG->setText("A");
  window.cmdEnter->click();
  EXPECT_EQ(messages.shown, QStringList{"   Invalid Character"});
  EXPECT_EQ(window.txtCH->text(), tooLarge);

  paste(window.txtCH, hours);
  window.cmdEnter->click();
  ASSERT_EQ(window.lst1->count(), 1);
  EXPECT_EQ(window.lst1->rowText(0), "12");
  EXPECT_EQ(window.Lst2->rowText(0), hours.toStdString());
  EXPECT_EQ(window.lst3->rowText(0), hours.toStdString());
  EXPECT_EQ(window.txtCH->text(), "");
  paint();

  paste(window.txt1, thirds);
  paste(window.txt2, almostZero);
  paste(window.txt3, tooLarge);
  messages.shown.clear();
  window.cmdTotal->click();
  EXPECT_EQ(messages.shown, QStringList{"Invalid Character in box #3"});
  EXPECT_EQ(window.txt1->text(), thirds);
  EXPECT_EQ(window.txtGPA->text(), "");

  window.txt3->clear();
  messages.shown.clear();
  window.cmdTotal->click();
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(window.txtGPA->text(), "2.444");  // (4 + 3.333... + 0) / 3
  EXPECT_EQ(window.txt1->text(), "3.333");
  EXPECT_EQ(window.txt2->text(), ".000");
  EXPECT_EQ(window.txtTotalQ->text(), "12");
  EXPECT_EQ(window.txtTotalC->text(), "3");
  EXPECT_EQ(window.txtTotalCH->text(), "3");
  paint();
}

TEST_F(LargeInputTest, TwoHundredThousandCoursesAndACalculate) {
  struct Course {
    const char* hours;
    const char* letter;
  };
  // Per round of five: 30 quality points, 11.5 hours attempted, 10.5 earned.
  const Course kRound[] = {{"3", "A"}, {"4", "b"}, {"1", "f"}, {"2.5", "C"}, {"1", "d"}};
  constexpr int kCourses = 200'000;
  for (int i = 0; i < kCourses; ++i) {
    const Course& course = kRound[i % 5];
    enter(course.hours, course.letter);
    if (i % 10'000 == 0) QCoreApplication::processEvents();
  }
  EXPECT_TRUE(messages.shown.isEmpty());
  for (const CourseColumn* list : {window.lst1, window.Lst2, window.lstLetters, window.lst3}) {
    EXPECT_EQ(list->count(), kCourses) << list->objectName().toStdString();
  }
  EXPECT_EQ(window.lstLetters->rowText(kCourses - 1), "d");
  paint();

  window.cmdTotal->click();
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(window.txtGPA->text(), "2.609");  // 1,200,000 / 460,000
  EXPECT_EQ(window.txtTotalQ->text(), "1200000");
  EXPECT_EQ(window.txtTotalC->text(), "460000");
  EXPECT_EQ(window.txtTotalCH->text(), "420000");

  // The last row, far past any 16-bit row number, reads across the table.
  window.lstLetters->setFocus();
  QTest::keyClick(window.lstLetters, Qt::Key_End);
  for (const CourseColumn* column : {window.lst1, window.Lst2, window.lstLetters}) {
    EXPECT_EQ(column->selectedRow(), kCourses - 1) << column->objectName().toStdString();
  }
  QTest::keyClick(window.lstLetters, Qt::Key_PageUp);
  EXPECT_EQ(window.lst1->selectedRow(), window.lstLetters->selectedRow());
  paint();

  // And a megabyte figure blended in with them.
  paste(window.txt1, "3." + QString(kMegabyte, u'3'));
  window.cmdTotal->click();
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(window.txtGPA->text(), "2.971");  // (2.6086... + 3.3333...) / 2
  EXPECT_EQ(window.txt1->text(), "3.333");

  window.cmdStartOver->click();
  for (const CourseColumn* list : {window.lst1, window.Lst2, window.lstLetters, window.lst3}) {
    EXPECT_EQ(list->count(), 0);
  }
  paint();
}

}  // namespace
