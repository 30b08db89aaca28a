#pragma once
// The main window: the entry boxes, the course table, the earlier GPA figures,
// the result with its totals, and the commands. Each command reads the
// controls it needs, asks the rules in course/, gpa/ and farewell/, and
// writes the controls back; the controls are the program's only state.
// Tools and tests find the controls by their object names.

#include <QMainWindow>
#include <memory>
#include <string_view>

class frmGPAtwo : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmGPAtwo(QWidget* parent = nullptr);
  ~frmGPAtwo() override;

  // Runs once before the window first shows: the splash screen, modally.
  void FormLoad();
  // Shows the window centred on its screen, active, the caret in txtCH.
  void ShowCentred();
  // True once Exit has ended the program; no farewell follows after that.
  bool hasEnded() const { return ended_; }

  // The controls the commands read and write, built from the tables of
  // controls where the window is defined.
  struct Controls;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(QWidget* canvas);
  void BuildMenus();
  void SetTabOrder();
  void Wire();

  // The commands, each run by its button, menu item or key.
  void cmdEnterClick();
  void cmdTotalClick();
  void cmdStartOverClick();
  void cmdExitClick();
  void ClearAll();
  void OpenHelp(const char* document);

  void EndProgram();
  void Say(std::string_view message);

  std::unique_ptr<Controls> c_;
  bool ended_ = false;
};
