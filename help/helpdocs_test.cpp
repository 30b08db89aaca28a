#include "help/helpdocs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <functional>
#include <optional>

#include "help/launch_recorder.h"

namespace {

// What the student is told as documents are opened, as the Help menu tells it.
struct Told {
  void open(const QString& name) {
    if (const std::optional<QString> message = helpdocs::Open(name)) shown.append(*message);
  }
  QStringList shown;
};

using helpdocs::kDocuments;

TEST(HelpDocs, OpensTheDocumentBesideTheExecutable) {
  for (const char* name : kDocuments) {
    SCOPED_TRACE(name);
    Told messages;
    LaunchRecorder viewer;

    messages.open(QString::fromLatin1(name));

    ASSERT_EQ(viewer.launched.size(), 1);
    const QString path = viewer.launched.front();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_EQ(path, QCoreApplication::applicationDirPath() + "/" + name);
    EXPECT_EQ(QFileInfo(path).dir(), QFileInfo(QCoreApplication::applicationFilePath()).dir());
    EXPECT_TRUE(messages.shown.isEmpty());
  }
}

TEST(HelpDocs, EachUseStartsOneMoreViewer) {
  Told messages;
  LaunchRecorder viewer;

  messages.open(helpdocs::kInstructions);
  messages.open(helpdocs::kInstructions);
  messages.open(helpdocs::kReadMe);

  const QStringList expected = {helpdocs::DocumentPath(helpdocs::kInstructions),
                                helpdocs::DocumentPath(helpdocs::kInstructions),
                                helpdocs::DocumentPath(helpdocs::kReadMe)};
  EXPECT_EQ(viewer.launched, expected);
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(HelpDocs, AViewerThatDoesNotStartIsReportedOnce) {
  for (const char* name : kDocuments) {
    SCOPED_TRACE(name);
    Told messages;
    LaunchRecorder viewer(/*starts=*/false);

    messages.open(QString::fromLatin1(name));

    EXPECT_EQ(viewer.launched.size(), 1);
    EXPECT_EQ(messages.shown, QStringList{QString::fromLatin1(helpdocs::kCannotOpen) + name});
  }
}

// A document that cannot be read is the program's to report: some viewers
// say nothing about a missing file, and the student would see nothing at
// all. No viewer is started for it. Each case lies beside the executable
// for as long as it runs; root reads any file whatever its permissions, so
// the cases are ones that no user can read.
TEST(HelpDocs, ADocumentThatCannotBeReadIsReportedAndNoViewerStarts) {
  [[maybe_unused]] const QString dir = QCoreApplication::applicationDirPath();  // for the link
  const QString stem = QStringLiteral("help-case-%1-").arg(QCoreApplication::applicationPid());
  struct Case {
    const char* what;
    QString name;
    std::function<bool(const QString& path)> make;  // puts the case in place
  };
  std::vector<Case> cases = {
      {"missing", stem + "missing.txt", [](const QString&) { return true; }},
      {"a directory", stem + "directory.txt", [](const QString& path) { return QDir().mkdir(path); }},
  };
#ifndef Q_OS_WIN
  // A Unix notion: on Windows QFile::link makes a shortcut, a file that reads.
  cases.push_back({"a dangling link", stem + "dangling.txt",
                   [&](const QString& path) { return QFile::link(dir + "/" + stem + "nowhere.txt", path); }});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = helpdocs::DocumentPath(c.name);
    ASSERT_TRUE(c.make(path));
    Told messages;
    LaunchRecorder viewer;

    messages.open(c.name);

    EXPECT_TRUE(viewer.launched.isEmpty());
    EXPECT_EQ(messages.shown, QStringList{QString::fromLatin1(helpdocs::kCannotOpen) + c.name});
    QFile::remove(path);
    QDir().rmdir(path);
  }
}

// The path goes to the viewer as one argument and never through a shell, so
// blanks, quotes and shell characters in the directory stay as they are.
TEST(HelpDocs, TheDirectoryIsJoinedAsItIs) {
  struct Case {
    QString dir;
    QString expected;
  };
  const Case cases[] = {
      {"/opt/tallisk", "/opt/tallisk/ReadMe.txt"},
      {"/home/sam/My Programs/Tallisk 3.1", "/home/sam/My Programs/Tallisk 3.1/ReadMe.txt"},
      {"/tmp/it's \"quoted\"", "/tmp/it's \"quoted\"/ReadMe.txt"},
      {"/tmp/a;b & c|d", "/tmp/a;b & c|d/ReadMe.txt"},
      {"/tmp/$(rm -rf ~)/`id`/${HOME}", "/tmp/$(rm -rf ~)/`id`/${HOME}/ReadMe.txt"},
      {"/tmp/caf\u00e9 \u00fcber", "/tmp/caf\u00e9 \u00fcber/ReadMe.txt"},
      {"/", "/ReadMe.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir.toStdString());
    EXPECT_EQ(helpdocs::JoinDocumentPath(c.dir, helpdocs::kReadMe), c.expected);
  }
}

TEST(HelpDocs, TheDocumentsShipBesideTheExecutable) {
  for (const char* name : kDocuments) {
    SCOPED_TRACE(name);
    QFile file(helpdocs::DocumentPath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    EXPECT_GT(lines.size(), 10);
    for (const QString& line : lines) EXPECT_LE(line.size(), 80) << line.toStdString();
  }
}

}  // namespace
