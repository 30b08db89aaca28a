#pragma once
// Every message of the program goes through ShowMessage: a modal box titled
// "Tallisk" with the text as plain text, one OK button and no icon. Tests put
// a recorder in its place so that no test ever blocks on a modal box.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace messages {

inline constexpr char kTitle[] = "Tallisk";

using Presenter = std::function<void(QWidget* parent, const QString& text)>;

// Shows the message and returns once the student has dismissed it.
void ShowMessage(QWidget* parent, const QString& text);

// Replaces the box (tests); returns the previous presenter. An empty
// presenter restores the real box.
Presenter SetPresenter(Presenter presenter);

// Every message the program shows in words wholly its own, as each rule
// exports them: course entry's, the calculation's, the farewell to an empty
// result, and help's for each document. The farewell to a GPA is that GPA
// followed by one of farewell::kRemarks.
QStringList OwnMessages();

}  // namespace messages
