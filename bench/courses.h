#pragma once
// A course table that looks like a real student's, as plain columns of texts
// and as the entries typed for it.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/course.h"

namespace bench {

inline std::string_view CourseHours(int index) {
  static constexpr std::array<std::string_view, 10> kHours = {"3", "4", "1", "3", "1.5", "3", "4", "2", "5", "0.5"};
  return kHours[static_cast<size_t>(index) % kHours.size()];
}

inline std::string_view CourseLetter(int index) {
  static constexpr std::array<std::string_view, 7> kLetters = {"A", "b", "C", "B", "a", "F", "d"};
  return kLetters[static_cast<size_t>(index) % kLetters.size()];
}

struct CourseTable {
  std::vector<std::string> qualityPoints, earnedHours, letters, attemptedHours;
};

inline CourseTable MakeCourseTable(int courses) {
  CourseTable table;
  for (int i = 0; i < courses; ++i) {
    course::Row row = *course::EnterCourse(CourseHours(i), CourseLetter(i)).row;
    table.qualityPoints.push_back(std::move(row.qualityPoints));
    table.earnedHours.push_back(std::move(row.earnedHours));
    table.letters.push_back(std::move(row.letter));
    table.attemptedHours.push_back(std::move(row.attemptedHours));
  }
  return table;
}

}  // namespace bench
