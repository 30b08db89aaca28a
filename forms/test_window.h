/*
 * Constructs the real main window, then looks up each named control among its descendants, so a
 * caller can read and trigger controls as soon as construction ends. The window owns the controls;
 * the pointers here only borrow them.
 */
#pragma once
// For tests, benchmarks and harnesses: the main window with its controls
// found by their object names, as a student's tools find them.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <type_traits>

#include "coursetable/coursecolumn.h"
#include "coursetable/coursetable.h"
#include "forms/frmGPAtwo.h"

class TestWindow : public frmGPAtwo {
 public:
  TestWindow() {
// The member supplies both search key and class: FIND(txtCH) becomes txtCH =
// find<QLineEdit>("txtCH"), so a member must be spelled exactly like the control's object name.
#define FIND(name) name = find<std::remove_pointer_t<decltype(name)>>(#name)
    FIND(txtCH), FIND(txtLG), FIND(txt1), FIND(txt2), FIND(txt3), FIND(txtGPA);
    FIND(txtTotalQ), FIND(txtTotalCH), FIND(txtTotalC);
    FIND(lst1), FIND(Lst2), FIND(lstLetters), FIND(lst3);
    FIND(cmdEnter), FIND(cmdTotal), FIND(cmdStartOver), FIND(cmdExit), FIND(cmdClearV);
    FIND(Label14);
    FIND(mnuFile), FIND(mnuEdit), FIND(mnuHelp);
    FIND(mnuFileNew), FIND(mnuFileBar1), FIND(mnuFileExit), FIND(mnuEditClearValues), FIND(mnuEnterValues);
    FIND(mnuTotalGPA), FIND(mnuReadMe), FIND(mnuInstructions);
#undef FIND
    // Has to come after FIND(lst1), because the table is reached through that list's model.
    courseTable = qobject_cast<CourseTable*>(lst1->model());
  }

  QLineEdit *txtCH, *txtLG, *txt1, *txt2, *txt3, *txtGPA, *txtTotalQ, *txtTotalCH, *txtTotalC;
  // The course table and the lists that show its columns.
  CourseTable* courseTable;
  CourseColumn *lst1, *Lst2, *lstLetters, *lst3;
  QPushButton *cmdEnter, *cmdTotal, *cmdStartOver, *cmdExit, *cmdClearV;
  QLabel* Label14;
  QMenu *mnuFile, *mnuEdit, *mnuHelp;
  QAction *mnuFileNew, *mnuFileBar1, *mnuFileExit, *mnuEditClearValues, *mnuEnterValues, *mnuTotalGPA, *mnuReadMe,
      *mnuInstructions;

 private:
  template <class Control>
  Control* find(const char* name) const {
    auto* control = findChild<Control*>(QString::fromLatin1(name));
    // findChild matches class as well as name, so a control of another type also ends the program
    // here, and callers never receive null.
    if (!control) qFatal("The main window has no control named %s", name);
    return control;
  }
};
