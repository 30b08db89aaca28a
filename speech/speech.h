#pragma once
// What a screen reader says about the program's results, as plain sentences:
// the course just added, the GPA with its totals, the clearing commands, and
// each row of the course table with its column and place. Only the words are
// made here; the window hands them to the screen reader.

#include <string>
#include <string_view>

#include "course/course.h"

namespace speech {

inline constexpr std::string_view kEntryCleared = "entry cleared";
inline constexpr std::string_view kAllCleared = "all courses cleared";

// The three totals by name, in the order the window shows them: the names of
// their boxes, and the words a reader says before each figure.
inline constexpr std::string_view kTotalQualityPoints = "Total Quality Points";
inline constexpr std::string_view kTotalEarned = "Total Credit Hours Earned";
inline constexpr std::string_view kTotalAttempted = "Total Credit Hours Attempted";

// The course just added as row `number` (from 1) of the table:
// "Course 3: 2 hours, F, 0 quality points".
std::string CourseAdded(int number, const course::Row& row);

// One course as a whole: "3 hours, A, 12 quality points".
std::string Course(const course::Row& row);

// The three totals as the window names them: "Total Quality Points 24, Total
// Credit Hours Earned 7, Total Credit Hours Attempted 9".
std::string Totals(std::string_view quality, std::string_view earned, std::string_view attempted);

// The result after Calculate: "GPA 3.083. " followed by the totals.
std::string Result(std::string_view gpa, std::string_view quality, std::string_view earned, std::string_view attempted);

// One row of a column of the course table, `row` counted from 0 of `count`:
// "12, Quality Points, course 1 of 3".
std::string Row(std::string_view value, std::string_view column, int row, int count);

}  // namespace speech
