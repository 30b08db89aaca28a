#pragma once
// The main window: the entry boxes, the course table, the earlier GPA figures,
// the result with its totals, and the commands. Each command reads the
// controls it needs, asks the rules in course/, gpa/ and farewell/, and
// writes the controls back; the controls are the program's only state. How
// the window looks is built by frmGPAtwo_design. Tools and tests find the
// controls by their object names.

#include <QMainWindow>
#include <memory>
#include <string_view>

struct frmGPAtwoDesign;

namespace gpa {
struct Output;
}

class frmGPAtwo : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmGPAtwo(QWidget* parent = nullptr);
  ~frmGPAtwo() override;

  // Shows the window centred on its screen, active, the caret in txtCH.
  void showCentred();
  // True once the student has left (Exit, or a close request) and the
  // farewell is over; no farewell follows after that.
  bool hasEnded() const { return ended_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs each command from its button, menu item and shortcut.
  void connectCommands();

  // The commands.
  void enterCourse();
  void calculate();
  void startOver();
  void clearEntry();
  void exit();
  void openHelp(const char* document);

  // Writes a calculation's result into the result boxes and tells a screen
  // reader; an empty result empties them.
  void showResult(const gpa::Output& result);
  void showMessage(std::string_view message);
  // Tells a screen reader what a command did; the focus stays where it is.
  void announce(std::string_view sentence);

  std::unique_ptr<frmGPAtwoDesign> ui_;
  bool leaving_ = false;  // the farewell is up, or over
  bool ended_ = false;
};
