#pragma once
// How the main window looks: its controls, drawn lines, menus and tab order,
// built from tables (geometry in twips, fonts, colours). The window's commands
// live in frmGPAtwo.cpp; this builds what they read and write and hands the
// controls back. Every control keeps its object name, by which tools and
// tests find it.

class CourseTable;
class QAction;
class QLineEdit;
class QMainWindow;
class QPushButton;

struct frmGPAtwoDesign {
  // Gives the window its caption, frame, font, client area, controls, focus
  // frame, menus and tab order, and fills in the controls below.
  void setupUi(QMainWindow *window);

  QLineEdit *txtCH, *txtLG, *txt1, *txt2, *txt3, *txtGPA, *txtTotalQ, *txtTotalCH, *txtTotalC;
  QPushButton *cmdEnter, *cmdTotal, *cmdStartOver, *cmdExit, *cmdClearV;
  QAction *mnuFileNew, *mnuFileExit, *mnuEditClearValues, *mnuReadMe, *mnuInstructions;
  // The course table, one row a course; the lists show its columns.
  CourseTable *courseTable;
};
