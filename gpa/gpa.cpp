#include "gpa/gpa.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "course/course.h"
#include "numtext/numtext.h"

namespace gpa {
namespace {

// A total is absent while the table has no rows; absent is written as the
// empty text, which is not the same as a total of 0.
using Total = std::optional<double>;

// One pass down one column, left to right. The index is a size_t so that a
// table longer than 32,767 rows is summed in full rather than cut short.
Total Sum(std::span<const course::Row> rows, std::string course::Row::*column) {
  if (rows.empty()) return std::nullopt;
  double total = numtext::LeadingNumber(rows[0].*column);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    total += numtext::LeadingNumber(rows[i].*column);
  }
  return total;
}

bool IsFinite(const Total& total) { return !total || std::isfinite(*total); }

std::string TotalText(const Total& total) { return total ? numtext::NumberToText(*total) : std::string(); }

Output Refuse(std::string_view message) {
  Output output;
  output.message = message;
  return output;
}

}  // namespace

Output Calculate(const Input& input) {
  const Total q = Sum(input.courses, &course::Row::qualityPoints);
  const Total h = Sum(input.courses, &course::Row::earnedHours);
  const Total a = Sum(input.courses, &course::Row::attemptedHours);

  // The messages come in this order, and nothing is written after any of them:
  //   1. an earlier-figure box that is neither empty nor a number, box by box
  //      (the later boxes are not looked at);
  //   2. nothing to average: no courses and no earlier figure;
  //   3. the courses' GPA is needed but their attempted hours add up to 0
  //      (course entry accepts 0 and negative hours), so Q / A has no value;
  //   4. a total or the result has left the double range (many rows near the
  //      top of it, or a tiny A); no text could show such a value truthfully.
  // The box test comes first because it is about what the student typed just
  // now, and fixing it may well change which of the others applies.
  for (std::size_t box = 0; box < input.earlier.size(); ++box) {
    const std::string_view text = input.earlier[box];
    if (!text.empty() && !numtext::IsNumberText(text)) {
      return Refuse(kInvalidEarlier[box]);
    }
  }

  const bool hasCourses = !input.courses.empty();
  bool anyFilled = false;
  for (const std::string_view text : input.earlier) {
    anyFilled = anyFilled || !text.empty();
  }
  if (!hasCourses && !anyFilled) return Refuse(course::kEnterValues);

  // The courses' GPA counts as one figure beside each earlier one, whatever
  // the number of courses behind it.
  const bool useCourses = hasCourses || !anyFilled;
  if (useCourses && (!a || *a == 0)) return Refuse(kNoAttemptedHours);

  // G first, then the boxes in number order, and the division last: the
  // shown result depends on that order in its last digits.
  double sum = 0;
  int count = 0;
  const auto add = [&](double figure) {
    sum = count == 0 ? figure : sum + figure;
    ++count;
  };
  if (useCourses) add(q.value_or(0) / *a);
  for (const std::string_view text : input.earlier) {
    if (!text.empty()) add(numtext::LeadingNumber(text));
  }
  const double result = sum / count;

  if (!IsFinite(q) || !IsFinite(a) || !IsFinite(h) || !std::isfinite(result)) {
    return Refuse(kNumberTooLarge);
  }

  Output output;
  // Through the 15-digit text first, so that the three decimals are rounded
  // from the digits the program would show rather than from the raw double.
  output.gpa = numtext::FormatThreeDecimals(numtext::NumberToText(result));
  for (std::size_t box = 0; box < input.earlier.size(); ++box) {
    output.earlier[box] = numtext::FormatThreeDecimals(input.earlier[box]);
  }
  output.totalQuality = TotalText(q);
  output.totalEarned = TotalText(h);
  output.totalAttempted = TotalText(a);
  return output;
}

}  // namespace gpa
