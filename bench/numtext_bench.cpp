// The number texts against what the standard library does for the same work:
// every number the program reads or writes passes through these, once per
// row of the course table in a calculation.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "bench/report.h"
#include "numtext/numtext.h"

namespace {

struct TextSet {
  const char* name;
  std::vector<std::string> texts;
};

// What the program really reads: hours and letters' quality points as course
// entry writes them, GPA figures as typed and as shown; then long texts and
// hostile ones that a student could paste into a box.
const std::vector<TextSet>& TextSets() {
  static const std::vector<TextSet> sets = {
      {"hours", {"3", "4", "1", "2", "1.5", "0.5", "3", "12", "0", "03"}},
      {"quality", {"12", "16", "9", "4.5", "6", "0", "13.5", "2", "8", "1.5"}},
      {"gpa",
       {"3.5", "2.75", "3.333", "4", "3.125", "3.33333333333333", "2.66666666666667", "3.04761904761905", ".000",
        "3.500"}},
      {"long",
       {std::string(300, '9'), "0." + std::string(320, '0') + "1", "1." + std::string(400, '7'),
        std::string(200, ' ') + "3", "3" + std::string(200, ' '), "12345678901234567890.12345678901234567890e-5"}},
      {"hostile",
       {"1e99999", "-1e-99999", "abc", "", "-", "+.", ".e5", "1e", "1e+", "  -0.0000", "1.5junk", "\t3", "3,5", "--3",
        "inf", "nan", "0x1p3", std::string(400, '9')}},
  };
  return sets;
}

// The best the language does for "the number at the start of the text":
// from_chars after the spaces and the sign, which it does not read itself.
double FromChars(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && *p == ' ') ++p;
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  double value = 0;
  if (std::from_chars(p, end, value).ec != std::errc()) return 0;
  return negative ? -value : value;
}

// The same for "is the whole text a number": from_chars must read up to the
// trailing spaces.
bool FromCharsWhole(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '-' || *p == '+')) ++p;
  double value = 0;
  const auto result = std::from_chars(p, end, value);
  if (result.ec != std::errc()) return false;
  p = result.ptr;
  while (p != end && *p == ' ') ++p;
  return p == end;
}

template <typename Read>
void ReadTexts(benchmark::State& state, const TextSet& set, Read read) {
  for (auto _ : state) {
    for (const std::string& text : set.texts) benchmark::DoNotOptimize(read(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(set.texts.size()));
}

struct ValueSet {
  const char* name;
  std::vector<double> values;
};

const std::vector<ValueSet>& ValueSets() {
  static const std::vector<ValueSet> sets = {
      // Totals and GPAs as a calculation produces them.
      {"program", {12, 45.5, 10.0 / 3, 8.0 / 3, 0.1 + 0.2, 1e-5, 123456.75, 64.0 / 21, 3, 0.5}},
      {"hostile",
       {DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), 1e15, 1.5e15, 9.99999999999999e14, -0.0,
        12345678901234567890.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}},
  };
  return sets;
}

template <typename Write>
void WriteValues(benchmark::State& state, const ValueSet& set, Write write) {
  for (auto _ : state) {
    for (const double value : set.values) benchmark::DoNotOptimize(write(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(set.values.size()));
}

// The floor writes into a buffer on the stack, as to_chars does; the program
// hands back a string.
struct Chars {
  char text[32];
  int length;
};

Chars ToChars(double x) {
  Chars out;
  out.length = static_cast<int>(
      std::to_chars(out.text, out.text + sizeof out.text, x, std::chars_format::general, 15).ptr - out.text);
  return out;
}

struct Fixed {
  char text[420];
  int length;
};

Fixed ToCharsFixed3(double x) {
  Fixed out;
  out.length = static_cast<int>(
      std::to_chars(out.text, out.text + sizeof out.text, x, std::chars_format::fixed, 3).ptr - out.text);
  return out;
}

// Each operation on texts beside its floor, over every set of texts, with the
// ratio it should keep.
struct TextOperation {
  const char* name;
  const char* floor;
  double target;
  const char* note;  // what sets this floor apart, for the report
  // Null when another line of the table already runs it.
  void (*subject)(benchmark::State&, const TextSet&);
  void (*floorRun)(benchmark::State&, const TextSet&);
};

const TextOperation kTextOperations[] = {
    {"LeadingNumber", "floor:from_chars", 2, "",
     [](benchmark::State& s, const TextSet& set) { ReadTexts(s, set, numtext::LeadingNumber); },
     [](benchmark::State& s, const TextSet& set) { ReadTexts(s, set, FromChars); }},
    {"ToNumber", "floor:from_chars", 2, "",
     [](benchmark::State& s, const TextSet& set) { ReadTexts(s, set, numtext::ToNumber); }, nullptr},
    {"IsNumberText", "floor:from_chars_whole", 0, "",
     [](benchmark::State& s, const TextSet& set) { ReadTexts(s, set, numtext::IsNumberText); },
     [](benchmark::State& s, const TextSet& set) { ReadTexts(s, set, FromCharsWhole); }},
    // The floor is handed the value already read; it only writes it.
    {"FormatThreeDecimals", "floor:to_chars_fixed3", 3, " (value given)",
     [](benchmark::State& s, const TextSet& set) { ReadTexts(s, set, numtext::FormatThreeDecimals); },
     [](benchmark::State& s, const TextSet& set) {
       ValueSet values{set.name, {}};
       for (const std::string& text : set.texts) values.values.push_back(FromChars(text));
       WriteValues(s, values, ToCharsFixed3);
     }},
    // The same from text to text: the floor reads the text as well.
    {"FormatThreeDecimals", "floor:from_chars+to_chars_fixed3", 0, " (text to text)", nullptr,
     [](benchmark::State& s, const TextSet& set) {
       ReadTexts(s, set, [](std::string_view text) { return ToCharsFixed3(FromChars(text)); });
     }},
};

std::vector<bench::Ratio> Register() {
  std::vector<bench::Ratio> ratios;
  for (const TextOperation& op : kTextOperations) {
    for (const TextSet& set : TextSets()) {
      const std::string subject = std::string(op.name) + "/" + set.name;
      const std::string floor = std::string(op.floor) + "/" + set.name;
      if (op.subject) {
        benchmark::RegisterBenchmark(subject.c_str(), [&op, &set](benchmark::State& s) { op.subject(s, set); });
      }
      if (op.floorRun) {
        benchmark::RegisterBenchmark(floor.c_str(), [&op, &set](benchmark::State& s) { op.floorRun(s, set); });
      }
      ratios.push_back({std::string(op.name) + ", " + set.name + op.note, subject, floor, op.target});
    }
  }
  for (const ValueSet& set : ValueSets()) {
    const std::string subject = std::string("NumberToText/") + set.name;
    const std::string floor = std::string("floor:to_chars_general15/") + set.name;
    benchmark::RegisterBenchmark(subject.c_str(),
                                 [&set](benchmark::State& s) { WriteValues(s, set, numtext::NumberToText); });
    benchmark::RegisterBenchmark(floor.c_str(), [&set](benchmark::State& s) { WriteValues(s, set, ToChars); });
    ratios.push_back({std::string("NumberToText, ") + set.name, subject, floor, 2});
  }
  return ratios;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench::Ratio> ratios = Register();
  return bench::RunBenchmarks(argc, argv, ratios);
}
