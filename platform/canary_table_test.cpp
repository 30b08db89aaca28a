// Every labelled workaround in the tree ("Answers: … Seen: … Upstream: …
// Can go: … Guard: …", wherever it lies: accessible/, platform/, web/, the
// page, the tests' scripts) has one entry in the canary table below, which
// says how it is asked whether it is still needed, or why it cannot be asked
// here. A label without an entry, an entry without its label, or an entry
// naming a check that is not where it says, fails; the sources are read as
// text, so this needs no browser, no window system and no Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testing/source_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TALLISK_SOURCE_DIR;

// How a workaround's need is known.
enum class How {
  // A canary asks stock Qt (or, in a walk, the browser's engine) the
  // question it answers, and fails with "can go: …" once the answer is right.
  Asked,
  // Only a window system, a browser or another platform can ask, and none is
  // at hand to a test: a test there shows the workaround working (it fails
  // when the workaround breaks, not when it could go), or no test meets it.
  ShownThere,
  // Nothing can ask, here or there; the note says why.
  NotAsked,
};

struct Entry {
  // The file the label is in, and words of its "Answers" line.
  const char* file;
  const char* answers;
  How how;
  // Where it is asked or shown, and the words there that do it (a test's
  // name, a step's text), or none.
  const char* checkFile;
  const char* check;
  const char* note;
};

const Entry kTable[] = {
    // The screen-reader interfaces (accessible/).
    {"accessible/lineedit.h", "an empty run of attributes", How::Asked, "platform/canary_test.cpp",
     "LineEditReportsOneAttributeRunOverItsText", "asked of stock Qt's line edit"},
    {"accessible/menuitem.h", "mnemonic;path;shortcut", How::Asked, "platform/canary_test.cpp",
     "MenuItemReportsItsKeysInThreeParts", "asked of stock Qt's menu item"},
    {"accessible/messagebox.h", "Orca reads an alert", How::Asked, "platform/canary_test.cpp",
     "MessageBoxReportsItsTextAsText", "asked of stock Qt's message box"},
    {"accessible/coursecolumn.h", "a widget Qt does not know", How::NotAsked, nullptr, nullptr,
     "not Qt's to mend: Qt documents a custom widget's own interface as the way; the course column's tests check "
     "the interface itself"},
    // The window systems (platform/).
    {"platform/announce.cpp", "no announcement event", How::Asked, "platform/canary_test.cpp", "AnnouncementEvent",
     "the Qt version the program is built with decides: the canary reports which"},
    {"platform/adaptations.cpp", "a window manager frames a window", How::ShownThere, "platform/canary_test.cpp",
     "CentreWhenFramed (frame after show)", "only an X11 window manager frames a window (e2e/run_e2e.sh)"},
    {"platform/adaptations.cpp", "two behaviours", How::ShownThere, "platform/canary_test.cpp",
     "KeepFixedSizeWindowsWhole (Wayland maximise)",
     "needs a compositor that maximises (e2e/run_wayland.sh, "
     "e2e/run_cage.sh)"},
    {"platform/adaptations.cpp", "decoration negotiation", How::ShownThere, "platform/canary_test.cpp",
     "KeepFixedSizeWindowsWhole (title bar added late)", "needs cage 0.2 (e2e/run_cage.sh)"},
    {"platform/adaptations.cpp", "Qt::Tool window", How::ShownThere, "platform/canary_test.cpp",
     "ActivateToolWindowOnceShown (Windows)", "Windows only (scripts/check-windows)"},
    {"platform/adaptations.cpp", "a title bar centres the title", How::ShownThere, "platform/canary_test.cpp",
     "MessageBoxWidthForTitle (Qt's own title bar)",
     "only where Qt draws the title bar (a Wayland compositor "
     "without server-side decorations)"},
    {"platform/adaptations.cpp", "windows11 style", How::ShownThere, "docs/windows.md", "vista style",
     "Qt has the windows11 style on Windows only; the Windows build's window tests run in it, under Wine"},
    {"platform/adaptations.cpp", "Wayland client can hang", How::ShownThere, "platform/canary_test.cpp",
     "EndWhereTeardownHangs (Wayland teardown)", "needs a Wayland compositor, and shows only now and then"},
    // The browser (web/, the page): Qt for WebAssembly and the browsers'
    // engines are at hand only to the walks (scripts/check-web), which show
    // each workaround working; asking whether Qt still needs one would take
    // a build without it, so only what a walk can ask of the browser itself
    // is asked.
    {"web/input_method.h", "types through a hidden input", How::Asked, "platform/canary_test.cpp",
     "ReadOnlyLineEditRefusesAnInputMethodsText",
     "its second half (QLineEdit's) asked of stock Qt on the desktop; in the browser, web/check/student.mjs's "
     "checkReadOnlyBoxes shows it working"},
    {"web/browser.cpp", "mirrors the controls into the page", How::ShownThere, "web/check/student.mjs", "liveRegion",
     "the walks hear every announcement in the page's live region"},
    {"web/browser.cpp", "types through a hidden input", How::ShownThere, "web/check/walk.mjs", "checkPhoneKeys",
     "the walk at a phone's size reads the keyboard each box asks for"},
    {"web/focus.cpp", "keeps the page's focus on a hidden input", How::ShownThere, "web/check/walk.mjs",
     "checkFocusFollowed", "the walk compares the focused element with the program's focus"},
    {"web/mirror.cpp", "mirrors a window's controls", How::ShownThere, "web/check/walk.mjs", "checkAccessibilityTree",
     "the walk reads Chromium's accessibility tree"},
    {"web/windows.cpp", "four behaviours", How::ShownThere, "web/check/walk.mjs", "followResizedPage",
     "the walk resizes the page and finds the window centred, whole and sharp"},
    {"web/press.cpp", "hears a press only on its windows", How::ShownThere, "web/check/student.mjs",
     "which closes the menu", "the walks click the grey page with the File menu open"},
    {"web/pixel_ratio.cpp", "sizes a window's canvas", How::ShownThere, "web/check/walk.mjs", "followResizedPage",
     "the walk changes the pixel ratio alone and finds every canvas sharp"},
    {"web/page.js", "measures what it needs of the page", How::ShownThere, "web/check/walk.mjs",
     "with the page zoomed to 200%", "the walk enters the courses by clicks with the program drawn smaller"},
    {"web/page.js", "puts its hidden input", How::ShownThere, "web/check/student.mjs", "Qt's input over",
     "the walks find Qt's input over the focused box with the program drawn smaller"},
    {"web/page.js", "Shift+Tab \"Unidentified\"", How::Asked, "web/check/walk-webkit.mjs", "askShiftTabName",
     "asked of WebKitGTK by its walk, which fails with \"can go: …\" once WebKit names the key Tab"},
    {"web/page.js", "a screen reader hears a focused element again", How::ShownThere, "e2e/orca_test.py",
     "BROWSER_WORDS", "Orca's walk of the site in Firefox hears each control as Tab moves"},
    {"web/page.js", "a click on the page beside the program's windows", How::ShownThere, "web/check/student.mjs",
     "a click on the grey page", "WebKit's walk types after a click on the grey page"},
    // The tests' own scripts.
    {"e2e/run_wayland.sh", "weston 10's X11 backend", How::NotAsked, nullptr, nullptr,
     "the Wayland test's own answer to weston's, not the program's: it would show as a Wayland test that hears no "
     "pointer, now and then"},
};

std::string Read(const fs::path& path) {
  EXPECT_TRUE(fs::is_regular_file(path)) << "cannot read " << path;
  return ReadFile(path);
}

struct Label {
  std::string file;
  int line;
  std::string answers;
};

// Every label in the tree, by its "Answers" line in a comment (// or #);
// this file aside.
std::vector<Label> Labels() {
  const std::regex answers(R"re(^\s*(?://|#)\s*Answers\b(.*)$)re");
  std::vector<Label> labels;
  for (const fs::path& file : SourceFiles(kSource)) {
    if (file.filename() == "canary_table_test.cpp") continue;
    const std::string text = Read(file);
    if (text.find('\0') != std::string::npos) continue;  // not text
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      std::smatch match;
      if (std::regex_search(line, match, answers)) {
        labels.push_back({fs::relative(file, kSource).generic_string(), number, match[1].str()});
      }
    }
  }
  return labels;
}

bool Matches(const Entry& entry, const Label& label) {
  return label.file == entry.file && label.answers.find(entry.answers) != std::string::npos;
}

TEST(CanaryTable, EveryLabelledWorkaroundHasOneEntry) {
  const std::vector<Label> labels = Labels();
  EXPECT_GE(labels.size(), std::size(kTable)) << "fewer labels found than the table has entries";
  for (const Label& label : labels) {
    int entries = 0;
    for (const Entry& entry : kTable) entries += Matches(entry, label) ? 1 : 0;
    EXPECT_EQ(entries, 1) << label.file << ":" << label.line << ": the workaround answering" << label.answers << " has "
                          << entries << " entries in the canary table (platform/canary_table_test.cpp)";
  }
}

TEST(CanaryTable, EveryEntryHasItsLabelAndItsCheck) {
  const std::vector<Label> labels = Labels();
  for (const Entry& entry : kTable) {
    SCOPED_TRACE(testing::Message() << entry.file << ": " << entry.answers);
    int found = 0;
    for (const Label& label : labels) found += Matches(entry, label) ? 1 : 0;
    EXPECT_EQ(found, 1) << "the entry matches " << found << " labels";
    EXPECT_NE(std::string(entry.note), "");
    if (entry.how == How::NotAsked && entry.checkFile == nullptr) continue;
    ASSERT_NE(entry.checkFile, nullptr) << "an asked or shown workaround names where";
    EXPECT_NE(Read(kSource / entry.checkFile).find(entry.check), std::string::npos)
        << entry.checkFile << " has no \"" << entry.check << "\"";
  }
}

}  // namespace
