#pragma once
// A course table that looks like a real student's, as its rows and as the
// entries typed for them.

#include <array>
#include <string>
#include <string_view>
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

// The rows of a course table as course entry makes them.
inline std::vector<course::Row> MakeCourses(int courses) {
  std::vector<course::Row> rows;
  rows.reserve(static_cast<size_t>(courses));
  for (int i = 0; i < courses; ++i) rows.push_back(*course::EnterCourse(CourseHours(i), CourseLetter(i)).row);
  return rows;
}

}  // namespace bench
