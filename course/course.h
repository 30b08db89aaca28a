#pragma once
// Course entry: turns the two entry boxes (credit hours, letter grade) into one
// row of the course table, or into the one message that refuses them.
//
// A course is one row of the course table, four texts:
//   quality points (NumberToText of hours x grade points),
//   earned hours   (the hours as typed, "0" for an F),
//   letter         (as typed),
//   attempted hours (the hours as typed).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace course {

inline constexpr std::string_view kEnterValues = "    Enter Values";
inline constexpr std::string_view kEnterLetterGrade = "    Enter Letter Grade";
inline constexpr std::string_view kInvalidLetter = "  Invalid Character";
inline constexpr std::string_view kEnterCreditHours = "    Enter Credit Hours";
inline constexpr std::string_view kInvalidHours = "   Invalid Character";
// Every message of course entry.
inline constexpr std::array<std::string_view, 5> kMessages = {kEnterValues, kEnterLetterGrade, kInvalidLetter,
                                                              kEnterCreditHours, kInvalidHours};

struct Row {
  std::string qualityPoints;
  std::string earnedHours;
  std::string letter;
  std::string attemptedHours;
  bool operator==(const Row&) const = default;
};

// Either the row to append to the course table or the message that refuses
// the entry; exactly one of the two is set.
struct Entry {
  std::optional<Row> row;
  std::string_view message;
};

// The grade points of a letter text ("A"/"a" 4 ... "F"/"f" 0), matched on the
// whole text; nullopt for anything else.
std::optional<int> GradePoints(std::string_view letter);

// Checks the two texts in the fixed order and builds the row. Hours whose
// quality points would leave the double range are refused as bad hours.
Entry EnterCourse(std::string_view hours, std::string_view letter);

}  // namespace course
