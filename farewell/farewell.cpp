#include "farewell/farewell.h"

#include <array>

#include "numtext/numtext.h"

namespace farewell {
namespace {

enum class Bound { Inclusive, Exclusive };

struct Band {
  double low;
  Bound lowBound;
  double high;
  Bound highBound;
  std::string_view remark;

  // Exact double comparisons: the result box already shows the GPA rounded to
  // three decimals, and a GPA shown as 3.500 belongs to the top band.
  constexpr bool holds(double g) const {
    const bool aboveLow = lowBound == Bound::Inclusive ? g >= low : g > low;
    const bool belowHigh = highBound == Bound::Inclusive ? g <= high : g < high;
    return aboveLow && belowHigh;
  }
};

// Tested top to bottom; the first band that holds gives the remark. 0 and
// anything above 4 fall outside every band and earn no remark at all.
constexpr std::array<Band, 4> kBands = {{
    {3.5, Bound::Inclusive, 4, Bound::Inclusive, kRemarks[0]},
    {3, Bound::Inclusive, 3.5, Bound::Exclusive, kRemarks[1]},
    {2, Bound::Inclusive, 3, Bound::Exclusive, kRemarks[2]},
    {0, Bound::Exclusive, 2, Bound::Exclusive, kRemarks[3]},
}};

}  // namespace

std::optional<std::string> FarewellMessage(std::string_view gpaText) {
  if (gpaText.empty()) return std::string(kSeeYa);
  // Only the calculation writes the result box, and it writes numbers; should
  // anything else ever get there, saying nothing is the same answer as for a
  // GPA outside every band.
  if (!numtext::IsNumberText(gpaText)) return std::nullopt;
  const double g = numtext::ToNumber(gpaText);
  for (const Band& band : kBands) {
    if (band.holds(g)) {
      std::string message(gpaText);
      message += band.remark;
      return message;
    }
  }
  return std::nullopt;
}

}  // namespace farewell
