// The names the program and its page share, as web/bridge_names.txt
// declares them, found on both sides: in the program's C++ (its JavaScript
// and bindings) and in the page, its HTML and the walks. A name renamed on
// one side alone, or used on one side and not declared, fails here rather
// than silently in the browser. Plain text is read, as the browser build's
// sources are: no browser is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/source_files.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

const fs::path kSource = TALLISK_SOURCE_DIR;

std::string Read(const fs::path& path) {
  EXPECT_TRUE(fs::is_regular_file(path)) << "cannot read " << path;
  return ReadFile(path);
}

// The program's C++ that speaks to the page: every source file with
// JavaScript of its own (EM_JS) or bindings; the tests aside, this one among
// them.
std::vector<fs::path> ProgramSources() {
  std::vector<fs::path> found;
  for (const fs::path& file : SourceFiles(kSource)) {
    const std::string extension = file.extension().string();
    if ((extension != ".cpp" && extension != ".h") || file.filename().string().ends_with("_test.cpp")) continue;
    const std::string text = Read(file);
    if (text.find("EM_JS(") != std::string::npos || text.find("EMSCRIPTEN_BINDINGS(") != std::string::npos) {
      found.push_back(file);
    }
  }
  return found;
}

std::vector<fs::path> Walks() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(kSource / "web/check")) {
    if (entry.path().extension() == ".mjs") found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The page's window.tallisk, as page.js makes it.
std::string PageObject() {
  const std::string page = Read(kSource / "web/page.js");
  const std::size_t start = page.find("window.tallisk = {");
  const std::size_t end = page.find("};", start);
  EXPECT_NE(start, std::string::npos) << "web/page.js makes no window.tallisk = { … }";
  return start == std::string::npos ? std::string() : page.substr(start, end - start);
}

// Where a side's names are: texts (files, or a part of one), and a pattern
// whose first group is a name.
struct Place {
  std::vector<std::string> texts;
  const char* pattern;
};

std::vector<std::string> Texts(const std::vector<fs::path>& files) {
  std::vector<std::string> texts;
  for (const fs::path& file : files) texts.push_back(Read(file));
  return texts;
}

// How a side's names must stand to the declared ones: the same, or all of
// them found among the side's (Covers), or all of the side's declared
// (Within).
enum class Rule { Same, Covers, Within };

struct Side {
  const char* what;
  std::vector<Place> places;
  Rule rule;
};

Names Find(const Side& side) {
  Names names;
  for (const Place& place : side.places) {
    const std::regex regex(place.pattern);
    for (const std::string& text : place.texts) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), regex); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].str());
      }
    }
  }
  return names;
}

std::map<std::string, Names> Declared() {
  std::map<std::string, Names> declared;
  std::istringstream lines(Read(kSource / "web/bridge_names.txt"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string kind, name, more;
    if (!(words >> kind)) continue;
    EXPECT_TRUE(words >> name) << "web/bridge_names.txt: a kind without a name: " << line;
    EXPECT_FALSE(words >> more) << "web/bridge_names.txt: more than a kind and a name: " << line;
    EXPECT_TRUE(declared[kind].insert(name).second)
        << "web/bridge_names.txt declares " << kind << " " << name << " twice";
  }
  return declared;
}

std::string Listed(const Names& names) {
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  return listed.empty() ? "none" : listed;
}

void Compare(const std::string& kind, const Names& declared, const Side& side) {
  const Names found = Find(side);
  Names undeclared, missing;
  std::set_difference(found.begin(), found.end(), declared.begin(), declared.end(),
                      std::inserter(undeclared, undeclared.end()));
  std::set_difference(declared.begin(), declared.end(), found.begin(), found.end(),
                      std::inserter(missing, missing.end()));
  if (side.rule != Rule::Covers) {
    EXPECT_TRUE(undeclared.empty()) << side.what << " " << kind
                                    << " names not declared in web/bridge_names.txt: " << Listed(undeclared);
  }
  if (side.rule != Rule::Within) {
    EXPECT_TRUE(missing.empty()) << side.what << " no " << kind
                                 << " of these names, which web/bridge_names.txt declares: " << Listed(missing);
  }
}

struct Kind {
  const char* kind;
  std::vector<Side> sides;
};

// The sides of each kind, as web/bridge_names.txt describes them.
std::vector<Kind> Kinds() {
  const std::vector<std::string> page = {Read(kSource / "web/page.js")};
  const std::vector<std::string> html = {Read(kSource / "web/index.html")};
  const std::vector<std::string> focus = {Read(kSource / "web/focus.cpp")};
  const std::vector<std::string> mirror = {Read(kSource / "web/mirror.cpp")};
  const std::vector<std::string> program = Texts(ProgramSources());
  const std::vector<std::string> walks = Texts(Walks());
  return {
      {"binding",
       {{"the program's EMSCRIPTEN_BINDINGS define", {{program, R"re(emscripten::function\("(\w+)")re"}}, Rule::Same},
        {"the program's JavaScript and page.js call",
         {{program, R"re(\bModule\.(\w+))re"}, {page, R"re(\b(?:Module|program)\.(tallisk_\w+))re"}},
         Rule::Same}}},
      {"page",
       {{"window.tallisk in page.js, and the program's assignments to it, offer",
         {{{PageObject()}, R"re(\n\s*(\w+)\s*[,:])re"}, {program, R"re(globalThis\.tallisk\.(\w+)\s*=[^=])re"}},
         Rule::Same},
        {"the program, page.js and the walks call",
         {{program, R"re(globalThis\.tallisk\.(\w+))re"},
          {page, R"re(window\.tallisk\.(\w+))re"},
          {walks, R"re(window\.tallisk\.(\w+))re"}},
         Rule::Within}}},
      {"focus",
       {{"web/focus.cpp writes", {{focus, R"re(\{"(\w+)",)re"}, {focus, R"re(\["(\w+)"\])re"}}, Rule::Same},
        {"page.js and the walks read",
         {{page, R"re(\bfocused\.(\w+))re"},
          {page, R"re(\bfocused\.within\.(\w+))re"},
          {page, R"re('(\w+)' in focused\b)re"},
          {walks, R"re(\bprogram\.(\w+))re"},
          {walks, R"re(\bfocused\(\)\.(\w+))re"}},
         Rule::Same}}},
      {"control",
       {{"web/mirror.cpp writes", {{mirror, R"re(\{"(\w+)",)re"}, {mirror, R"re(\["(\w+)"\])re"}}, Rule::Same},
        {"page.js reads",
         {{page, R"re(\b(?:control|item|candidate)\.(\w+))re"}, {page, R"re('(\w+)' in control\b)re"}},
         Rule::Same}}},
      {"element",
       {{"page.js finds by their ids", {{page, R"re(getElementById\('([\w-]+)'\))re"}}, Rule::Same},
        {"web/index.html and page.js make",
         {{html, R"re(\bid="([\w-]+)")re"}, {page, R"re(\.id = '([\w-]+)')re"}},
         Rule::Covers}}},
  };
}

TEST(Bridge, ProgramSourcesFound) {
  const std::vector<fs::path> sources = ProgramSources();
  EXPECT_TRUE(std::find(sources.begin(), sources.end(), kSource / "web/focus.cpp") != sources.end());
  EXPECT_TRUE(std::find(sources.begin(), sources.end(), kSource / "help/helpdocs.cpp") != sources.end());
}

// Each kind: every side's names stand as they should to the declared ones,
// and every kind declared is one the test knows.
TEST(Bridge, EachNameDeclaredOnceAndFoundOnBothSides) {
  std::map<std::string, Names> declared = Declared();
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.kind);
    const Names names = declared[kind.kind];
    EXPECT_FALSE(names.empty()) << "web/bridge_names.txt declares no " << kind.kind;
    for (const Side& side : kind.sides) Compare(kind.kind, names, side);
    declared.erase(kind.kind);
  }
  for (const auto& [kind, names] : declared) ADD_FAILURE() << "web/bridge_names.txt: no such kind: " << kind;
}

}  // namespace
