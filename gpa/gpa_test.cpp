#include "gpa/gpa.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/course.h"

namespace {

// One course as course entry writes it into the three number columns.
struct Course {
  std::string quality;
  std::string earned;
  std::string attempted;
};

using Boxes = std::array<std::string, 3>;

// The controls the calculation reads; owns the texts the Input points into.
struct Window {
  std::vector<course::Row> table;
  Boxes boxes;

  Window(const std::vector<Course>& courses, Boxes earlier) : boxes(std::move(earlier)) {
    // The letter takes no part in the calculation.
    for (const Course& c : courses) table.push_back({c.quality, c.earned, "A", c.attempted});
  }

  gpa::Input input() const { return {table, {boxes[0], boxes[1], boxes[2]}}; }
};

const Course kA3 = {"12", "3", "3"};  // 3 hours of A

// ---------------------------------------------------------------------------
// Presses that write a result.

struct ResultCase {
  const char* name;
  std::vector<Course> courses;
  Boxes boxes;
  std::string gpa;
  Boxes earlier;
  std::string totalQuality, totalEarned, totalAttempted;
};

class CalculateWrites : public testing::TestWithParam<ResultCase> {};

TEST_P(CalculateWrites, ResultEarlierFiguresAndTotals) {
  const ResultCase& c = GetParam();
  const Window window(c.courses, c.boxes);
  const gpa::Output out = gpa::Calculate(window.input());
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(out.gpa, c.gpa);
  EXPECT_EQ(out.earlier, c.earlier);
  EXPECT_EQ(out.totalQuality, c.totalQuality);
  EXPECT_EQ(out.totalEarned, c.totalEarned);
  EXPECT_EQ(out.totalAttempted, c.totalAttempted);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CalculateWrites,
    testing::Values(
        ResultCase{"OneA", {kA3}, {}, "4.000", {}, "12", "3", "3"},
        // An F earns no hours but still counts as attempted.
        ResultCase{"AAndF", {kA3, {"0", "0", "3"}}, {}, "2.000", {}, "12", "3", "6"},
        ResultCase{"HalfShowsWithoutLeadingZero", {{"1", "1", "1"}, {"0", "0", "1"}}, {}, ".500", {}, "1", "1", "2"},
        ResultCase{"BAndC", {{"12", "4", "4"}, {"6", "3", "3"}}, {}, "2.571", {}, "18", "7", "7"},
        ResultCase{"CoursesAndSecondFigure", {kA3}, {"", "3", ""}, "3.500", {"", "3.000", ""}, "12", "3", "3"},
        ResultCase{
            "CoursesAndAllFigures", {kA3}, {"3", "2", "1"}, "2.500", {"3.000", "2.000", "1.000"}, "12", "3", "3"},
        // Without courses the totals stay empty rather than showing 0.
        ResultCase{
            "EmptyTableFirstAndThirdFigure", {}, {"3.2", "", "2.8"}, "3.000", {"3.200", "", "2.800"}, "", "", ""},
        ResultCase{"EmptyTableOneFigureUnchanged", {}, {"", "3.75", ""}, "3.750", {"", "3.750", ""}, "", "", ""},
        // (2.001 + 2) / 2 lies just below 2.0005; the 15-digit text rounds up.
        ResultCase{
            "FifteenDigitsBeforeThreeDecimals", {}, {"2.001", "2", ""}, "2.001", {"2.001", "2.000", ""}, "", "", ""},
        ResultCase{"FigureAboveFour", {}, {"5", "", ""}, "5.000", {"5.000", "", ""}, "", "", ""},
        ResultCase{"NegativeFigure", {}, {"-1", "", ""}, "-1.000", {"-1.000", "", ""}, "", "", ""}),
    [](const testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

// A figure typed with more digits takes part with all of them; the next press
// reads the three-decimal text the box then shows.
TEST(Calculate, SecondPressReadsTheReformattedFigure) {
  const Window first(std::vector<Course>{kA3}, {"3.4567", "", ""});
  const gpa::Output one = gpa::Calculate(first.input());
  EXPECT_EQ(one.gpa, "3.728");
  EXPECT_EQ(one.earlier[0], "3.457");

  const Window second(std::vector<Course>{kA3}, one.earlier);
  EXPECT_EQ(gpa::Calculate(second.input()).gpa, "3.729");
}

// ---------------------------------------------------------------------------
// The result table: every combination of filled boxes and courses. With
// G = 4 and figures .5, 1 and 2 every subset has its own sum, so a figure
// counted wrongly or left out shows.

struct TableRow {
  int row;
  bool courses;
  std::array<bool, 3> filled;
  std::string gpa;
};

class ResultTable : public testing::TestWithParam<TableRow> {};

TEST_P(ResultTable, PlainMeanOfTheFiguresThatTakePart) {
  const TableRow& r = GetParam();
  constexpr std::array<std::string_view, 3> kFigures = {".5", "1", "2"};
  Boxes boxes;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (r.filled[i]) boxes[i] = kFigures[i];
  }
  const Window window(r.courses ? std::vector<Course>{kA3} : std::vector<Course>{}, boxes);
  const gpa::Output out = gpa::Calculate(window.input());
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(out.gpa, r.gpa);
}

INSTANTIATE_TEST_SUITE_P(
    AllRows, ResultTable,
    testing::Values(TableRow{1, true, {false, false, false}, "4.000"}, TableRow{2, true, {true, false, false}, "2.250"},
                    TableRow{3, false, {true, false, false}, ".500"}, TableRow{4, true, {false, true, false}, "2.500"},
                    TableRow{5, false, {false, true, false}, "1.000"}, TableRow{6, true, {false, false, true}, "3.000"},
                    TableRow{7, false, {false, false, true}, "2.000"}, TableRow{8, true, {true, true, false}, "1.833"},
                    TableRow{9, false, {true, true, false}, ".750"}, TableRow{10, true, {true, false, true}, "2.167"},
                    TableRow{11, false, {true, false, true}, "1.250"}, TableRow{12, true, {false, true, true}, "2.333"},
                    TableRow{13, false, {false, true, true}, "1.500"}, TableRow{14, false, {true, true, true}, "1.167"},
                    TableRow{15, true, {true, true, true}, "1.875"}),
    [](const testing::TestParamInfo<TableRow>& info) { return "Row" + std::to_string(info.param.row); });

// ---------------------------------------------------------------------------
// Presses that show a message and write nothing.

struct MessageCase {
  const char* name;
  std::vector<Course> courses;
  Boxes boxes;
  std::string_view message;
};

class CalculateRefuses : public testing::TestWithParam<MessageCase> {};

TEST_P(CalculateRefuses, ShowsTheMessage) {
  const MessageCase& c = GetParam();
  const Window window(c.courses, c.boxes);
  EXPECT_EQ(gpa::Calculate(window.input()).message, c.message);
}

const Course kHuge = {"1e308", "1", "1"};

INSTANTIATE_TEST_SUITE_P(
    Presses, CalculateRefuses,
    testing::Values(
        // Earlier figures: the first box that fails is the one reported.
        MessageCase{"LettersInFirstTwoBoxes", {kA3}, {"abc", "xyz", ""}, gpa::kInvalidEarlier[0]},
        MessageCase{"TwoPointsInSecondBox", {kA3}, {"3", "3..", ""}, gpa::kInvalidEarlier[1]},
        MessageCase{"SpaceInFirstBox", {kA3}, {" ", "", ""}, gpa::kInvalidEarlier[0]},
        MessageCase{"SpaceInSecondBox", {kA3}, {"", " ", ""}, gpa::kInvalidEarlier[1]},
        MessageCase{"SpaceInThirdBox", {kA3}, {"", "", " "}, gpa::kInvalidEarlier[2]},
        MessageCase{"BadBoxBeforeNothingToAverage", {}, {"", "", "x"}, gpa::kInvalidEarlier[2]},
        // Nothing to average.
        MessageCase{"EmptyTableNoFigures", {}, {}, course::kEnterValues},
        // Course entry accepts 0 and negative hours, so A can add up to 0.
        MessageCase{"ZeroAttemptedHours", {{"0", "0", "0"}}, {}, gpa::kNoAttemptedHours},
        MessageCase{
            "AttemptedHoursCancelOut", {{"8", "2", "2"}, {"-8", "-2", "-2"}}, {"3", "", ""}, gpa::kNoAttemptedHours},
        MessageCase{"ZeroHoursBeforeTooLarge", {{"1e308", "0", "0"}, {"1e308", "0", "0"}}, {}, gpa::kNoAttemptedHours},
        // Beyond the double range.
        MessageCase{"QualityPointsTotalTooLarge", {kHuge, kHuge}, {}, gpa::kNumberTooLarge},
        MessageCase{"CoursesGpaTooLarge", {{"1e308", "1e-10", "1e-10"}}, {}, gpa::kNumberTooLarge},
        MessageCase{"FiguresSumTooLarge", {}, {"1e308", "1e308", ""}, gpa::kNumberTooLarge}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------

// Far more rows than a 16-bit row index can number: every one is summed.
TEST(Calculate, SumsEveryRowOfALongTable) {
  const Window window(std::vector<Course>(100'000, kA3), {});
  const gpa::Output out = gpa::Calculate(window.input());
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(out.gpa, "4.000");
  EXPECT_EQ(out.totalQuality, "1200000");
  EXPECT_EQ(out.totalEarned, "300000");
  EXPECT_EQ(out.totalAttempted, "300000");
}

}  // namespace
