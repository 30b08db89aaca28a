/*
 * Checks FarewellMessage against box texts lying on each band's bounds and a thousandth to one
 * side, so that a bound that moves or changes between inclusive and exclusive fails a case.
 */
#include "farewell/farewell.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

// Spelled out here rather than taken from farewell::kRemarks, so that a changed remark fails the
// test.
constexpr std::string_view kNerd = "  You must be a nerd!";
constexpr std::string_view kPrettyGood = "  That's pretty good!";
constexpr std::string_view kStudyPartner = "  Maybe you should get a study partner!";
constexpr std::string_view kTutor = "  Maybe try a tutor!";

struct Case {
  std::string_view shown;  // the text of the result box
  std::optional<std::string> expected;
};

// The shown text is kept as it stands: .001 gains no leading zero.
std::string Remark(std::string_view shown, std::string_view remark) { return std::string(shown) + std::string(remark); }

TEST(FarewellMessage, BandBoundsAndTextsOutsideEveryBand) {
  const Case cases[] = {
      {"4.000", Remark("4.000", kNerd)},
      {"3.500", Remark("3.500", kNerd)},
      {"3.499", Remark("3.499", kPrettyGood)},
      {"3.000", Remark("3.000", kPrettyGood)},
      {"2.999", Remark("2.999", kStudyPartner)},
      {"2.000", Remark("2.000", kStudyPartner)},
      {"1.999", Remark("1.999", kTutor)},
      {".001", Remark(".001", kTutor)},
      {".500", ".500  Maybe try a tutor!"},
      {".000", std::nullopt},
      {"-1.000", std::nullopt},
      {"4.001", std::nullopt},
      {"", std::string("          See Ya!")},
      {"abc", std::nullopt},
  };
  for (const Case& c : cases) {
    // The cases share one expectation, so a failure needs the text to tell which broke.
    SCOPED_TRACE(testing::Message() << "shown: \"" << c.shown << '"');
    EXPECT_EQ(farewell::FarewellMessage(c.shown), c.expected);
  }
}

}  // namespace
