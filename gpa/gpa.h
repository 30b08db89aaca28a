#pragma once
// The GPA calculation: sums the course table, tests the earlier GPA figures,
// blends the current GPA with them by a plain mean, and gives back either the
// one message to show or every text to write. Nothing is written when a
// message is shown.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "course/course.h"

namespace gpa {

inline constexpr std::array<std::string_view, 3> kInvalidEarlier = {
    "Invalid Character in box #1",
    "Invalid Character in box #2",
    "Invalid Character in box #3",
};
// Nothing to average: no courses and no earlier figure.
// (Reuses course entry's "    Enter Values".)
// The courses' attempted hours add up to 0, so their GPA has no value.
inline constexpr std::string_view kNoAttemptedHours = "  No Attempted Credit Hours";
// A total or the result is not a finite double.
inline constexpr std::string_view kNumberTooLarge = "  Number Too Large";
// Every message of the calculation's own.
inline constexpr std::array<std::string_view, 5> kMessages = {kInvalidEarlier[0], kInvalidEarlier[1],
                                                              kInvalidEarlier[2], kNoAttemptedHours, kNumberTooLarge};

struct Input {
  std::span<const course::Row> courses;     // the course table, read in place
  std::array<std::string_view, 3> earlier;  // txt1, txt2, txt3
};

struct Output {
  std::string_view message;            // when not empty: show it and write nothing
  std::string gpa;                     // txtGPA
  std::array<std::string, 3> earlier;  // txt1, txt2, txt3
  // The totals, in the order the window shows and names them.
  std::string totalQuality;    // txtTotalQ
  std::string totalEarned;     // txtTotalCH
  std::string totalAttempted;  // txtTotalC
};

Output Calculate(const Input& input);

}  // namespace gpa
