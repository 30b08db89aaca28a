// The pixel map the end-to-end tests click by (main_window_map.sh) against
// the main window as it is built: the client area's size, each point inside
// the control it is meant for, and the focus stops in the window's Tab order.
#include <gtest/gtest.h>

#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QWidget>
#include <map>

#include "forms/frmGPAtwo.h"

namespace {

QStringList MapLines() {
  QFile file(QStringLiteral(MAIN_WINDOW_MAP));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << MAIN_WINDOW_MAP;
  return QString::fromUtf8(file.readAll()).split(u'\n');
}

// NAME=NUMBER and NAME=(X Y) lines of the map.
std::map<QString, QList<int>> ReadMap() {
  const QRegularExpression assignment(QStringLiteral(R"(^(\w+)=\(?(\d+)(?: (\d+))?\)?)"));
  std::map<QString, QList<int>> map;
  for (const QString& line : MapLines()) {
    const auto match = assignment.match(line);
    if (!match.hasMatch()) continue;
    QList<int>& values = map[match.captured(1)];
    for (int group = 2; group <= match.lastCapturedIndex(); ++group) values.append(match.captured(group).toInt());
  }
  return map;
}

TEST(MainWindowMap, MatchesTheWindow) {
  // The window is never shown; its constructor already fixes the client area's size and places the
  // controls.
  frmGPAtwo window;
  const QWidget* client = window.centralWidget();
  ASSERT_NE(client, nullptr);
  // Not const, because operator[] adds an empty list for a name the map lacks, which then fails
  // its check.
  auto map = ReadMap();
  EXPECT_EQ(map[QStringLiteral("client_width")], QList<int>{client->width()});
  EXPECT_EQ(map[QStringLiteral("client_height")], QList<int>{client->height()});
  const std::map<QString, QString> controls = {{QStringLiteral("hours_at"), QStringLiteral("txtCH")},
                                               {QStringLiteral("previous_gpa_at"), QStringLiteral("txt1")},
                                               {QStringLiteral("enter_at"), QStringLiteral("cmdEnter")},
                                               {QStringLiteral("calculate_at"), QStringLiteral("cmdTotal")},
                                               {QStringLiteral("gpa_at"), QStringLiteral("txtGPA")},
                                               {QStringLiteral("exit_at"), QStringLiteral("cmdExit")}};
  for (const auto& [point, name] : controls) {
    const auto* control = window.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    const QList<int>& at = map[point];
    // Fatal, as both coordinates are subscripted below.
    ASSERT_EQ(at.size(), 2) << point.toStdString();
    // Both sides must be in the client area's coordinates, which is what the map's points count
    // in.
    const QRect place(control->mapTo(client, QPoint(0, 0)), control->size());
    EXPECT_TRUE(place.contains(at[0], at[1]))
        << point.toStdString() << " (" << at[0] << ", " << at[1] << ") is outside " << name.toStdString() << " at "
        << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
  }
}

// The names of the map's focus_stops=(NAME ...) line.
QStringList ReadFocusStops() {
  const QRegularExpression assignment(QStringLiteral(R"(^focus_stops=\((.*)\))"));
  for (const QString& line : MapLines()) {
    const auto match = assignment.match(line);
    if (match.hasMatch()) return match.captured(1).split(u' ', Qt::SkipEmptyParts);
  }
  return {};
}

// The widgets Tab stops at, from the hours box round to it again, as Qt
// picks them from the focus chain.
QStringList TabStops(const QMainWindow& window) {
  const QWidget* start = window.findChild<QWidget*>(QStringLiteral("txtCH"));
  QStringList stops;
  if (start == nullptr) return stops;
  const QWidget* widget = start;
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(&window) &&
        widget->focusProxy() == nullptr)
      stops.append(widget->objectName());
    widget = widget->nextInFocusChain();
  } while (widget != start && widget != nullptr);
  return stops;
}

TEST(MainWindowMap, FocusStopsFollowTheTabOrder) {
  frmGPAtwo window;
  EXPECT_EQ(ReadFocusStops().join(u' ').toStdString(), TabStops(window).join(u' ').toStdString());
}

}  // namespace
