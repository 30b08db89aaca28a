#include "platform/announce.h"

#include <QAccessible>
#include <QApplication>
#include <QString>
#include <QWidget>

#include "web/browser.h"

// The notification below answers Orca on Linux; the Windows build needs Qt 6.8.
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
#define TALLISK_ANNOUNCE_BY_NOTIFICATION
#include <QAccessibleInterface>
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace {

// Answers: Qt before 6.8 has no announcement event, and its AT-SPI bridge
// (6.4) sends a changed name or description as a reference to the object, not
// as the text, so Orca 43 cannot speak either. What Orca 43 speaks of its own
// accord is a notification that shows: this is one, never drawn, whose name is
// the last sentence.
// Seen: Qt 6.4.2 with Orca 43 (Debian 12).
// Upstream: none needed: Qt 6.8 added QAccessibleAnnouncementEvent.
// Can go: once Qt 6.8 is the oldest Qt the program builds with.
// Guard: Linux with Qt before 6.8 only (this block); Qt 6.8 and later
// announce, and the Windows build needs Qt 6.8.
class NotificationAccessible : public QAccessibleInterface {
 public:
  explicit NotificationAccessible(QWidget* window) : window_(window) {}

  bool isValid() const override { return window_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QRect rect() const override { return {}; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? sentence_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}

  void say(const QString& sentence) { sentence_ = sentence; }

 private:
  QPointer<QWidget> window_;
  QString sentence_;
};

// Owns a window's notification: a child of the window, gone with it.
class Notifier : public QObject {
 public:
  explicit Notifier(QWidget* window)
      : QObject(window),
        notification_(new NotificationAccessible(window)),
        id_(QAccessible::registerAccessibleInterface(notification_)) {}
  ~Notifier() override { QAccessible::deleteAccessibleInterface(id_); }

  void say(const QString& sentence) {
    notification_->say(sentence);
    QAccessibleEvent shown(notification_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }

 private:
  NotificationAccessible* notification_;  // owned by Qt's register of interfaces
  QAccessible::Id id_;
};

}  // namespace
#endif

namespace platform {

bool AnyoneListens() {
#ifdef Q_OS_WASM
  return true;
#else
  return QAccessible::isActive();
#endif
}

void Announce(QWidget* window, const QString& sentence) {
  if (sentence.isEmpty()) return;
  web::AnnounceInPage(sentence);
  if (!QAccessible::isActive()) return;
  window = window->window();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QWidget* focused = QApplication::focusWidget();
  QAccessibleAnnouncementEvent event(focused && focused->window() == window ? focused : window, sentence);
  QAccessible::updateAccessibility(&event);
#elif defined(TALLISK_ANNOUNCE_BY_NOTIFICATION)
  Notifier* notifier = nullptr;
  for (QObject* child : window->children()) {
    if ((notifier = dynamic_cast<Notifier*>(child))) break;
  }
  if (!notifier) notifier = new Notifier(window);
  notifier->say(sentence);
#endif
}

}  // namespace platform
