#pragma once
// The remark on leaving: a comment on the GPA that the result box shows.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace farewell {

inline constexpr std::string_view kSeeYa = "          See Ya!";
// The remarks that follow the GPA shown, from the top band down.
inline constexpr std::array<std::string_view, 4> kRemarks = {
    "  You must be a nerd!",
    "  That's pretty good!",
    "  Maybe you should get a study partner!",
    "  Maybe try a tutor!",
};

// The farewell message for the text of the result box: "See Ya!" for an empty
// box, the shown number followed by its band's remark, or nothing at all when
// the number lies outside every band (0 or below, above 4) or is no number.
std::optional<std::string> FarewellMessage(std::string_view gpaText);

}  // namespace farewell
