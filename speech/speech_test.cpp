/*
 * Pins the exact wording of each spoken sentence, so a changed comma, plural or word order fails
 * here. Figures go in as text and must come back unchanged.
 */
#include "speech/speech.h"

#include <gtest/gtest.h>

#include <string>

namespace speech {
namespace {

TEST(Speech, NamesTheCourseJustAdded) {
  // Only "1" takes the singular: 0 and 1.5 are plural, and hours and points are judged separately.
  // A lowercase grade stays lowercase.
  const struct {
    int number;
    course::Row row;
    std::string said;
  } cases[] = {
      {1, {"12", "3", "A", "3"}, "Course 1: 3 hours, A, 12 quality points"},
      {3, {"0", "0", "F", "2"}, "Course 3: 2 hours, F, 0 quality points"},
      {2, {"4", "1", "a", "1"}, "Course 2: 1 hour, a, 4 quality points"},
      {4, {"1", "1", "D", "1"}, "Course 4: 1 hour, D, 1 quality point"},
      {5, {"4.5", "1.5", "b", "1.5"}, "Course 5: 1.5 hours, b, 4.5 quality points"},
  };
  for (const auto& c : cases) EXPECT_EQ(CourseAdded(c.number, c.row), c.said);
}

TEST(Speech, TheWholeCourseUsesTheAttemptedHours) {
  // The F row has 0 in its second field and 2 in its last, so "2 hours" proves which one is read.
  EXPECT_EQ(Course({"0", "0", "F", "2"}), "2 hours, F, 0 quality points");
  EXPECT_EQ(Course({"12", "3", "A", "3"}), "3 hours, A, 12 quality points");
}

TEST(Speech, TheResultNamesEachTotalAsTheWindowDoes) {
  EXPECT_EQ(Result("3.083", "24", "7", "9"),
            "GPA 3.083. Total Quality Points 24, Total Credit Hours Earned 7, Total Credit Hours Attempted 9");
  EXPECT_EQ(Totals("0", "0", "2"),
            "Total Quality Points 0, Total Credit Hours Earned 0, Total Credit Hours Attempted 2");
}

TEST(Speech, ARowIsItsValueWithItsColumnAndPlace) {
  // Index 0 is spoken as course 1.
  EXPECT_EQ(Row("12", "Quality Points", 0, 3), "12, Quality Points, course 1 of 3");
  EXPECT_EQ(Row("F", "Letter Grades", 2, 3), "F, Letter Grades, course 3 of 3");
}

}  // namespace
}  // namespace speech
