#pragma once
// The main window: the entry boxes, the course table, the earlier GPA figures,
// the result with its totals, and the commands. Each handler reads the
// controls it needs, asks the rules in course/, gpa/ and farewell, and writes
// the controls back; the controls are the program's only state.

#include <QMainWindow>
#include <string_view>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class CourseColumn;
class CourseTable;

class frmGPAtwo : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmGPAtwo(QWidget* parent = nullptr);

  // Runs once before the window first shows: the splash screen, modally.
  void FormLoad();
  // Shows the window centred on its screen, active, the caret in txtCH.
  void ShowCentred();
  // True once Exit has ended the program; no farewell follows after that.
  bool hasEnded() const { return ended_; }

  // Entry boxes, earlier GPA figures, result and totals.
  QLineEdit *txtCH, *txtLG, *txt1, *txt2, *txt3, *txtGPA, *txtTotalQ, *txtTotalCH, *txtTotalC;
  // The course table, one row a course, and its four columns: quality points,
  // earned hours, letters and the hidden attempted hours.
  CourseTable* courseTable;
  CourseColumn *lst1, *Lst2, *lstLetters, *lst3;
  QPushButton *cmdEnter, *cmdTotal, *cmdStartOver, *cmdExit, *cmdClearV;
  QLabel *Label1, *Label5, *Label3, *Label4, *lblQualityPoints, *Label6, *Label8, *Label9, *Label15, *Label16,
      *Label7, *lblCreditHours, *lblTotals, *Label13, *Label10, *Label11, *Label12, *Label2, *Label14;
  QMenu *mnuFile, *mnuEdit, *mnuHelp;
  QAction *mnuFileNew, *mnuFileBar1, *mnuFileExit, *mnuEditClearValues, *mnuEnterValues, *mnuTotalGPA, *mnuReadMe,
      *mnuInstructions;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(QWidget* canvas);
  void BuildMenus();
  void SetTabOrder();
  void Wire();

  void cmdEnterClick();
  void cmdTotalClick();
  void cmdStartOverClick();
  void cmdExitClick();
  void cmdClearVClick();
  void mnuFileNewClick();
  void mnuFileExitClick();
  void mnuEditClearValuesClick();
  void mnuReadMeClick();
  void mnuInstructionsClick();

  void ClearAll();
  void EndProgram();
  void Say(std::string_view message);

  bool ended_ = false;
};
