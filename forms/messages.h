#pragma once
// Every message of the program goes through ShowMessage: a modal box titled
// "Tallisk" with the text as plain text, one OK button and no icon. The box
// runs no event loop of its own (the browser has none to give it): ShowMessage
// returns while it is up, and what must follow it runs once it is dismissed.
// Tests put a recorder in its place that dismisses every message at once.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace messages {

inline constexpr char kTitle[] = "Tallisk";

// Shows the text modally over parent's window; calls dismissed (never empty)
// once the student has closed it.
using Presenter = std::function<void(QWidget* parent, const QString& text, const std::function<void()>& dismissed)>;

// Shows the message; then, if given, runs once it has been dismissed.
void ShowMessage(QWidget* parent, const QString& text, std::function<void()> then = {});

// Replaces the box (tests); returns the previous presenter. An empty
// presenter restores the real box.
Presenter SetPresenter(Presenter presenter);

// Every message the program shows in words wholly its own, as each rule
// exports them: course entry's, the calculation's, the farewell to an empty
// result, and help's for each document. The farewell to a GPA is that GPA
// followed by one of farewell::kRemarks.
QStringList OwnMessages();

}  // namespace messages
