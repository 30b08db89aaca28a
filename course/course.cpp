#include "course/course.h"

#include <array>
#include <cmath>
#include <string>

#include "numtext/numtext.h"

namespace course {
namespace {

struct LetterGrade {
  std::string_view letter;
  int points;
};

// The only letter texts a course accepts, in either case. There is no "E".
constexpr std::array<LetterGrade, 10> kLetterGrades{{
    {"A", 4},
    {"a", 4},
    {"B", 3},
    {"b", 3},
    {"C", 2},
    {"c", 2},
    {"D", 1},
    {"d", 1},
    {"F", 0},
    {"f", 0},
}};

Entry Refuse(std::string_view message) { return Entry{std::nullopt, message}; }

}  // namespace

std::optional<int> GradePoints(std::string_view letter) {
  for (const LetterGrade& grade : kLetterGrades) {
    if (grade.letter == letter) return grade.points;
  }
  return std::nullopt;
}

Entry EnterCourse(std::string_view hours, std::string_view letter) {
  // Texts are judged exactly as typed: a blank is not empty, and nothing is
  // trimmed or case-folded.
  if (letter.empty() && hours.empty()) return Refuse(kEnterValues);
  if (letter.empty()) return Refuse(kEnterLetterGrade);
  const std::optional<int> points = GradePoints(letter);
  if (!points) return Refuse(kInvalidLetter);
  if (hours.empty()) return Refuse(kEnterCreditHours);
  if (!numtext::IsNumberText(hours)) return Refuse(kInvalidHours);

  const double quality = numtext::ToNumber(hours) * *points;
  // Hours so large that their quality points leave the double range could be
  // neither written nor summed; they count as bad hours.
  if (!std::isfinite(quality)) return Refuse(kInvalidHours);

  // An F, the one grade without points, earns no hours.
  const bool earnsHours = *points > 0;
  return Entry{Row{numtext::NumberToText(quality), earnsHours ? std::string(hours) : "0", std::string(letter),
                   std::string(hours)},
               {}};
}

}  // namespace course
