/*
 * Puts figures that are already written out as text into sentences to be spoken. Nothing is
 * calculated or kept between calls; CourseAdded builds on Course, and Result on Totals.
 */
#include "speech/speech.h"

#include <string>
#include <utility>

namespace speech {

namespace {

// "1 hour" but "3 hours", "0 hours" and "1.5 hours": the unit agrees with the
// number as written.
std::string Counted(std::string_view number, std::string_view unit) {
  std::string words(number);
  words += ' ';
  words += unit;
  // The text is compared, not the value, so "1.0" is spoken as "1.0 hours".
  if (number != "1") words += 's';
  return words;
}

}  // namespace

std::string Course(const course::Row& row) {
  // Figures of 3 and 12 with the letter A give "3 hours, A, 12 quality points".
  return Counted(row.attemptedHours, "hour") + ", " + row.letter + ", " + Counted(row.qualityPoints, "quality point");
}

std::string CourseAdded(int number, const course::Row& row) {
  return "Course " + std::to_string(number) + ": " + Course(row);
}

std::string Totals(std::string_view quality, std::string_view earned, std::string_view attempted) {
  std::string words;
  for (const auto& [name, figure] : {std::pair{kTotalQualityPoints, quality}, std::pair{kTotalEarned, earned},
                                     std::pair{kTotalAttempted, attempted}}) {
    // Only the first figure goes without a comma before it.
    if (!words.empty()) words += ", ";
    words += name;
    words += ' ';
    words += figure;
  }
  return words;
}

std::string Result(std::string_view gpa, std::string_view quality, std::string_view earned,
                   std::string_view attempted) {
  return "GPA " + std::string(gpa) + ". " + Totals(quality, earned, attempted);
}

std::string Row(std::string_view value, std::string_view column, int row, int count) {
  // Rows count from 0 but are spoken from 1: row 0 of 4 is "course 1 of 4". CourseAdded speaks its
  // number unchanged.
  return std::string(value) + ", " + std::string(column) + ", course " + std::to_string(row + 1) + " of " +
         std::to_string(count);
}

}  // namespace speech
