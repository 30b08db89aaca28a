// Help from a program that lies in a directory named with blanks, quotes,
// shell operators and command substitutions: the launcher is given exactly
// the document's path, and the desktop's launcher passes it on as a single
// argument, so no part of the name is ever run as a command.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace {

// Every piece of this name means something to a shell; each command it
// holds would leave a file named "ran" where it ran.
const QString kAwkwardName =
    QStringLiteral("My Courses 'n' \"GPA\"; touch ran & touch ran | $(touch ran) `touch ran` ${HOME} >ran <x *");

class HelpDirectoryTest : public testing::Test {
 protected:
  HelpDirectoryTest() {
    EXPECT_TRUE(root.isValid());
    // The program reports its directory with every link resolved.
    dir = QDir(root.path()).canonicalPath() + "/" + kAwkwardName;
    EXPECT_TRUE(QDir().mkpath(dir));
    // A copy, not a link: the program finds its directory from the real
    // location of its executable.
    program = dir + "/help_directory_probe";
    EXPECT_TRUE(QFile::copy(QStringLiteral(HELP_DIRECTORY_PROBE), program));
    // The document ships beside the program; the copy keeps it so.
    document = dir + "/Instructions.txt";
    EXPECT_TRUE(
        QFile::copy(QFileInfo(QStringLiteral(HELP_DIRECTORY_PROBE)).dir().filePath("Instructions.txt"), document));
  }

  // Runs a program in the temporary directory and gives its output.
  QString Run(const QString& executable, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setWorkingDirectory(root.path());
    process.setProcessEnvironment(environment);
    process.start(executable, arguments);
    EXPECT_TRUE(process.waitForFinished(120'000)) << process.errorString().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  // No command hidden in the name ran, here or anywhere near.
  void expectNothingRan() {
    for (const QString& place : {root.path(), dir, QDir::currentPath()}) {
      EXPECT_FALSE(QFile::exists(place + "/ran")) << place.toStdString();
    }
  }

  // The environment of a desktop without a desktop session on the X server
  // `display`, whose xdg-open is a stand-in that writes the arguments it
  // receives to `received`.
  QProcessEnvironment desktopWithStandInViewer(const QString& display) {
    const QString bin = root.path() + "/bin";
    EXPECT_TRUE(QDir().mkpath(bin));
    QFile fake(bin + "/xdg-open");
    EXPECT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write(
        QStringLiteral("#!/bin/sh\n"
                       "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '%1.part'\n"
                       "mv '%1.part' '%1'\n")
            .arg(received)
            .toUtf8());
    fake.close();
    EXPECT_TRUE(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin + ":" + environment.value("PATH"));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Under LeakSanitizer, stacks in full: scripts/lsan.supp names Qt's own
    // leaks on X by frames that only the slow unwinder reaches.
    if (environment.contains("LSAN_OPTIONS")) {
      const QString asan = environment.value("ASAN_OPTIONS");
      environment.insert("ASAN_OPTIONS", (asan.isEmpty() ? "" : asan + ":") + "fast_unwind_on_malloc=0");
    }
    environment.insert("DISPLAY", display);
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "GNOME_DESKTOP_SESSION_ID", "BROWSER", "WAYLAND_DISPLAY"}) {
      environment.remove(desktop);
    }
    return environment;
  }

  QTemporaryDir root;
  QString dir;
  QString program;
  QString document;
  QString received = root.path() + "/received";
};

TEST_F(HelpDirectoryTest, TheLauncherGetsTheExactPath) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  const QString output = Run(program, {"record"}, environment);
  EXPECT_EQ(output, "launched: " + dir + "/Instructions.txt\n");
  expectNothingRan();
}

// An X server of its own on a free display, for as long as it lives.
class XServer {
 public:
  XServer() {
    // -displayfd 1: the server picks a free display and writes its number
    // to standard output once it accepts connections.
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(30'000)) number += server_.readAllStandardOutput();
    if (number.contains('\n')) display = ":" + QString::fromLatin1(number.trimmed());
  }
  ~XServer() {
    server_.terminate();
    server_.waitForFinished();
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  QString display;  // empty when the server did not start

 private:
  QProcess server_;
};

// The desktop's launcher, as the program uses it outside Windows, hands the
// document to xdg-open. A stand-in xdg-open writes down the arguments it
// receives. That launcher needs a real display, which Xvfb provides.
TEST_F(HelpDirectoryTest, TheDesktopLauncherPassesThePathAsOneArgument) {
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  const XServer x;
  ASSERT_FALSE(x.display.isEmpty()) << "Xvfb did not start";

  const QProcessEnvironment environment = desktopWithStandInViewer(x.display);
  const QString output = Run(program, {"desktop"}, environment);
  EXPECT_EQ(output, "") << "no message: the launcher started";

  // xdg-open runs detached from the program; give it time to write.
  QFile arguments(received);
  const QDeadlineTimer deadline(30'000);
  while (!arguments.exists() && !deadline.hasExpired()) QThread::msleep(20);
  ASSERT_TRUE(arguments.open(QIODevice::ReadOnly)) << "xdg-open was not started";
  const QStringList lines = QString::fromUtf8(arguments.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << lines.join(" | ").toStdString();
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(QUrl(lines[1]).toLocalFile(), dir + "/Instructions.txt") << lines[1].toStdString();
  expectNothingRan();
}

// With a viewer at hand but the document gone, the program says it cannot
// open it, and starts no viewer that would show nothing or an error of its
// own.
TEST_F(HelpDirectoryTest, AMissingDocumentIsReportedWhateverViewerIsInstalled) {
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  const XServer x;
  ASSERT_FALSE(x.display.isEmpty()) << "Xvfb did not start";
  ASSERT_TRUE(QFile::remove(document));

  const QString output = Run(program, {"desktop"}, desktopWithStandInViewer(x.display));
  EXPECT_EQ(output, "message:   Cannot open Instructions.txt\n");
  EXPECT_FALSE(QFile::exists(received)) << "a viewer was started";
  expectNothingRan();
}

}  // namespace
