#include "forms/frmGPAtwo.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>
#include <string_view>

#include "accessible/lineedit.h"
#include "course/course.h"
#include "coursetable/coursetable.h"
#include "farewell/farewell.h"
#include "forms/frmGPAtwo_design.h"
#include "forms/messages.h"
#include "gpa/gpa.h"
#include "help/helpdocs.h"
#include "platform/adaptations.h"
#include "platform/announce.h"
#include "speech/speech.h"

namespace {

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

void SetText(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The GPA box, the one result a student can reach with Tab, carries the three
// disabled totals in its description.
QString DescribeResult(const frmGPAtwoDesign& ui) {
  if (ui.txtGPA->text().isEmpty()) return {};
  return QString::fromStdString(speech::Totals(Text(ui.txtTotalQ), Text(ui.txtTotalCH), Text(ui.txtTotalC)));
}

}  // namespace

frmGPAtwo::frmGPAtwo(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<frmGPAtwoDesign>()) {
  ui_->setupUi(this);
  // The boxes the description reads go with the window, after the GPA box.
  accessible::DescribeOnDemand(ui_->txtGPA, [ui = *ui_] { return DescribeResult(ui); });
  connectCommands();
}

frmGPAtwo::~frmGPAtwo() = default;

void frmGPAtwo::connectCommands() {
  connect(ui_->cmdEnter, &QPushButton::clicked, this, &frmGPAtwo::enterCourse);
  connect(ui_->cmdTotal, &QPushButton::clicked, this, &frmGPAtwo::calculate);
  connect(ui_->cmdStartOver, &QPushButton::clicked, this, &frmGPAtwo::startOver);
  connect(ui_->cmdExit, &QPushButton::clicked, this, &frmGPAtwo::exit);
  connect(ui_->cmdClearV, &QPushButton::clicked, this, &frmGPAtwo::clearEntry);
  connect(ui_->mnuFileNew, &QAction::triggered, this, &frmGPAtwo::startOver);
  connect(ui_->mnuFileExit, &QAction::triggered, this, &frmGPAtwo::exit);
  connect(ui_->mnuEditClearValues, &QAction::triggered, this, &frmGPAtwo::clearEntry);
  connect(ui_->mnuReadMe, &QAction::triggered, this, [this] { openHelp(helpdocs::kReadMe); });
  connect(ui_->mnuInstructions, &QAction::triggered, this, [this] { openHelp(helpdocs::kInstructions); });
}

void frmGPAtwo::showCentred() {
  ensurePolished();
  adjustSize();
  platform::CentreWhenFramed(this);
  show();
  activateWindow();
  ui_->txtCH->setFocus();
}

// A close asked for by the window system leaves as Exit does. It is granted
// at once when the farewell is already over (none to show, or one dismissed);
// otherwise the program ends once the farewell is dismissed.
void frmGPAtwo::closeEvent(QCloseEvent* event) {
  if (!ended_) exit();
  event->setAccepted(ended_);
}

void frmGPAtwo::enterCourse() {
  const course::Entry entry = course::EnterCourse(Text(ui_->txtCH), Text(ui_->txtLG));
  if (!entry.row) return showMessage(entry.message);
  ui_->courseTable->append(*entry.row);
  ui_->txtCH->clear();
  ui_->txtLG->clear();
  announce(speech::CourseAdded(ui_->courseTable->rowCount(), *entry.row));
}

void frmGPAtwo::calculate() {
  const std::string earlier1 = Text(ui_->txt1), earlier2 = Text(ui_->txt2), earlier3 = Text(ui_->txt3);
  const gpa::Output result = gpa::Calculate({ui_->courseTable->rows(), {earlier1, earlier2, earlier3}});
  if (!result.message.empty()) return showMessage(result.message);
  showResult(result);
}

void frmGPAtwo::startOver() {
  ui_->txtLG->clear();
  ui_->txtCH->clear();
  // The four lists are the columns of one table: its rows go all at once.
  ui_->courseTable->clear();
  showResult({});
  announce(speech::kAllCleared);
}

void frmGPAtwo::clearEntry() {
  ui_->txtCH->clear();
  ui_->txtLG->clear();
  announce(speech::kEntryCleared);
}

// The farewell, once, however the student leaves; then the event loop ends
// without a close request, so that no second farewell follows.
void frmGPAtwo::exit() {
  if (leaving_) return;
  leaving_ = true;
  const auto end = [this] {
    ended_ = true;
    QCoreApplication::exit(0);
  };
  if (const auto message = farewell::FarewellMessage(Text(ui_->txtGPA))) {
    messages::ShowMessage(this, FromUtf8(*message), end);
  } else {
    end();
  }
}

void frmGPAtwo::openHelp(const char* document) {
  if (const std::optional<QString> message = helpdocs::Open(QString::fromLatin1(document))) {
    messages::ShowMessage(this, *message);
  }
}

// The one way a result reaches the window: the GPA, the earlier figures and
// the totals in their boxes, then a screen reader told. The GPA box's
// description is asked for only by a reader (DescribeResult); the sentence is
// made only while someone listens.
void frmGPAtwo::showResult(const gpa::Output& result) {
  SetText(ui_->txtGPA, result.gpa);
  SetText(ui_->txt1, result.earlier[0]);
  SetText(ui_->txt2, result.earlier[1]);
  SetText(ui_->txt3, result.earlier[2]);
  SetText(ui_->txtTotalQ, result.totalQuality);
  SetText(ui_->txtTotalCH, result.totalEarned);
  SetText(ui_->txtTotalC, result.totalAttempted);
  if (QAccessible::isActive()) {
    QAccessibleEvent described(ui_->txtGPA, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
  }
  if (!result.gpa.empty() && platform::AnyoneListens()) {
    announce(speech::Result(result.gpa, result.totalQuality, result.totalEarned, result.totalAttempted));
  }
}

void frmGPAtwo::showMessage(std::string_view message) { messages::ShowMessage(this, FromUtf8(message)); }

void frmGPAtwo::announce(std::string_view sentence) { platform::Announce(this, FromUtf8(sentence)); }
