#include "forms/messages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <string_view>

#include "farewell/farewell.h"
#include "help/helpdocs.h"

namespace {

// The instructions list every message the program can show, in the words the
// student sees: its own messages and the farewell remarks.
TEST(Messages, TheInstructionsNameEveryMessage) {
  QStringList shown = messages::OwnMessages();
  for (const std::string_view remark : farewell::kRemarks) {
    shown.append(QString::fromUtf8(remark.data(), static_cast<qsizetype>(remark.size())));
  }

  QFile file(helpdocs::DocumentPath(helpdocs::kInstructions));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString instructions = QString::fromUtf8(file.readAll());
  for (const QString& message : shown) {
    const QString words = message.trimmed();
    EXPECT_FALSE(words.isEmpty());
    EXPECT_TRUE(instructions.contains(words)) << message.toStdString();
  }
}

}  // namespace
