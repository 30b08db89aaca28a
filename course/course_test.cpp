/*
 * Checks the letter lookup alone and then whole entries, each from a table of typed texts and
 * expected results. The loops use EXPECT, so one failing case does not hide the rest, and they add
 * the typed texts to the failure, because the line number is the same for all cases.
 */
#include "course/course.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace course {

// GoogleTest finds this through the namespace of Row, so it must stay outside the unnamed
// namespace below; otherwise a failure would show a row as raw bytes. PrintToString quotes the
// texts, which makes blanks such as those in " 3 " visible.
void PrintTo(const Row& row, std::ostream* os) {
  *os << "{" << testing::PrintToString(row.qualityPoints) << ", " << testing::PrintToString(row.earnedHours) << ", "
      << testing::PrintToString(row.letter) << ", " << testing::PrintToString(row.attemptedHours) << "}";
}

namespace {

using namespace std::string_view_literals;

TEST(GradePoints, MatchesTheWholeLetterExactly) {
  // The sv suffix keeps the zero byte in "A\0", a view of length 2. Without it the view would end
  // at the zero and be the valid "A".
  const struct {
    std::string_view letter;
    std::optional<int> points;
  } cases[] = {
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
      {"", std::nullopt},
      {"E", std::nullopt},
      {"e", std::nullopt},
      {"G", std::nullopt},
      {" A", std::nullopt},
      {"A ", std::nullopt},
      {"AB", std::nullopt},
      {"A+", std::nullopt},
      {"+", std::nullopt},
      {"4", std::nullopt},
      {"A\0"sv, std::nullopt},
      {"\xC3\x81", std::nullopt},
      {"\xFF", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GradePoints(c.letter), c.points) << testing::PrintToString(std::string(c.letter));
  }
}

struct EntryCase {
  std::string_view hours;
  std::string_view letter;
  std::string_view message;  // empty when the course is accepted
  Row row;                   // when it is
};

// Fills the row of a refused case; the test does not compare it.
Row Refused() { return Row{}; }

// The range cases sit on both sides of the largest double, about 1.797e308: 4.4e307 x 4 is
// 1.76e308 and passes, -4.5e307 x 4 is -1.8e308 and does not. 1e308 passes with an F, as it is
// multiplied by 0. 3.3 x 3 falls just short of 9.9 in binary, so that case also checks that the
// written number is rounded.
const EntryCase kEntryCases[] = {
    // Each check in turn; an earlier one hides a later one's fault.
    {"", "", kEnterValues, Refused()},
    {"abc", "", kEnterLetterGrade, Refused()},
    {"3", "", kEnterLetterGrade, Refused()},
    {"", "E", kInvalidLetter, Refused()},
    {"abc", "E", kInvalidLetter, Refused()},
    {"3", " A", kInvalidLetter, Refused()},
    {"3", "A ", kInvalidLetter, Refused()},
    {"3", "AB", kInvalidLetter, Refused()},
    {"3", " ", kInvalidLetter, Refused()},
    {"3", "\xC3\x81", kInvalidLetter, Refused()},
    {"", "A", kEnterCreditHours, Refused()},
    {" ", "A", kInvalidHours, Refused()},
    {"3 hrs", "A", kInvalidHours, Refused()},
    {"3,5", "b", kInvalidHours, Refused()},
    {"\t3", "c", kInvalidHours, Refused()},
    {"3\0"sv, "d", kInvalidHours, Refused()},
    {"1e309", "F", kInvalidHours, Refused()},
    // Quality points beyond the double range are refused as bad hours...
    {"1e308", "A", kInvalidHours, Refused()},
    {"-4.5e307", "a", kInvalidHours, Refused()},
    // ...but not hours that only come close to it.
    {"4.4e307", "A", {}, {"1.76E+308", "4.4e307", "A", "4.4e307"}},
    {"1e308", "F", {}, {"0", "0", "F", "1e308"}},
    // Accepted courses: hours kept as typed, quality points written anew.
    {"3", "A", {}, {"12", "3", "A", "3"}},
    {"4", "f", {}, {"0", "0", "f", "4"}},
    {"03", "b", {}, {"9", "03", "b", "03"}},
    {"0", "A", {}, {"0", "0", "A", "0"}},
    {"-3", "A", {}, {"-12", "-3", "A", "-3"}},
    {"-0", "A", {}, {"0", "-0", "A", "-0"}},
    {"3.3", "B", {}, {"9.9", "3.3", "B", "3.3"}},
    {" 3 ", "c", {}, {"6", " 3 ", "c", " 3 "}},
    {"+2.5", "D", {}, {"2.5", "+2.5", "D", "+2.5"}},
    {"1E1", "d", {}, {"10", "1E1", "d", "1E1"}},
    {"1e-400", "a", {}, {"0", "1e-400", "a", "1e-400"}},
};

TEST(EnterCourse, ChecksInOrderThenBuildsTheRow) {
  for (const auto& c : kEntryCases) {
    const Entry entry = EnterCourse(c.hours, c.letter);
    const std::string shown =
        testing::PrintToString(std::string(c.hours)) + " " + testing::PrintToString(std::string(c.letter));
    EXPECT_EQ(entry.message, c.message) << shown;
    // An accepted case needs a row equal in all four texts, a refused one no row at all; a row
    // returned along with a message would fail here.
    EXPECT_EQ(entry.row, c.message.empty() ? std::optional<Row>(c.row) : std::nullopt) << shown;
  }
}

}  // namespace
}  // namespace course
