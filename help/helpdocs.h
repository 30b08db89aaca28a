#pragma once
// The two help documents, Instructions.txt and ReadMe.txt, lie beside the
// executable and open in the desktop's viewer for plain text, without waiting.

#include <QString>
#include <functional>
#include <optional>

namespace helpdocs {

inline constexpr char kInstructions[] = "Instructions.txt";
inline constexpr char kReadMe[] = "ReadMe.txt";
inline constexpr const char* kDocuments[] = {kInstructions, kReadMe};

// Told when the document cannot be read or no viewer starts, followed by
// the document's name.
inline constexpr char kCannotOpen[] = "  Cannot open ";

// The message for a document that does not open.
QString CannotOpen(const QString& fileName);

// Starts a viewer on the file at this absolute path; false when none started.
using Launcher = std::function<bool(const QString& path)>;

// The path of a document in the directory dir, which comes without a
// trailing separator (except for the root). The texts are joined as they
// are: nothing is quoted or escaped, since the path never meets a shell.
QString JoinDocumentPath(const QString& dir, const QString& fileName);

// The document's path in the executable's directory.
QString DocumentPath(const QString& fileName);

// Opens the document in a viewer. If the document is missing or cannot be
// read, or no viewer starts, returns what to tell the student instead: a
// viewer would report a missing file in its own way or not at all.
std::optional<QString> Open(const QString& fileName);

// Replaces the launcher (tests); returns the previous one. An empty launcher
// restores the desktop's.
Launcher SetLauncher(Launcher launcher);

}  // namespace helpdocs
