#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/read_double.h"

namespace numtext {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Texts with NULs and stray bytes print escaped.
std::string Shown(std::string_view text) { return testing::PrintToString(std::string(text)); }

// The double nearest to a decimal text, by the reader beneath the number
// texts alone (from_chars, or fast_float where there is none), without their
// own scanning, signs and range checks.
double Parse(const std::string& text) {
  double value = 0;
  const auto result = ReadDouble(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ec, std::errc()) << text;
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return value;
}

const std::string kLargestText = "1.79769313486231E+308";

struct IsNumberCase {
  std::string_view text;
  bool number;
};

const IsNumberCase kIsNumberCases[] = {
    // The forms of a number text, with and without spaces around.
    {"3", true},
    {"3.5", true},
    {".5", true},
    {"5.", true},
    {"+2", true},
    {"-2", true},
    {"1e3", true},
    {"2.5E-1", true},
    {"1e+3", true},
    {"1.e5", true},
    {"-.5e1", true},
    {"007", true},
    {"0", true},
    {"-0", true},
    {"1e0005", true},
    {"  3.5  ", true},
    {" -2", true},
    {"1e3 ", true},
    // Not numbers: empty, spaces, a lone point or sign.
    {"", false},
    {" ", false},
    {"   ", false},
    {".", false},
    {"+", false},
    {"-", false},
    {"+.", false},
    {" . ", false},
    // Broken forms.
    {"3.5a", false},
    {"3..", false},
    {"1.2.3", false},
    {"1e", false},
    {"1e+", false},
    {"1E-", false},
    {"e5", false},
    {".e5", false},
    {"3 5", false},
    {"1 e3", false},
    {"1e 3", false},
    {"1e3.5", false},
    {"--3", false},
    {"+-3", false},
    {"- 3", false},
    {"3-", false},
    {"(3)", false},
    {"$3", false},
    // Other conventions we do not read.
    {"3,5", false},
    {"1,000", false},
    {"0x10", false},
    {"1d3", false},
    {"inf", false},
    {"-inf", false},
    {"nan", false},
    {"Infinity", false},
    // Only the ASCII space pads a number.
    {"\t3", false},
    {"3\t", false},
    {"3\n", false},
    {"\xC2\xA0"
     "3",
     false},
    {"\xEF\xBC\x91", false},  // a full-width digit one
    // NULs and bytes that are no UTF-8.
    {"3\0"sv, false},
    {"\0"
     "3"sv,
     false},
    {"\xFF", false},
    {"3\xFF", false},
    {"\xC3", false},
    // The double range: beyond it no number, below it a number worth 0.
    {"1.7976931348623157e308", true},
    {"-1.7976931348623158e308", true},
    {"1.7976931348623159e308", false},
    {"1e309", false},
    {"-1e400", false},
    {"1e99999999999", false},
    {"1e-400", true},
    {"-1e-400", true},
    {"4.9e-324", true},
    {"1e-99999999999", true},
    {"0e99999999999", true},
    {"0.000e+99999999999999999999", true},
};

TEST(IsNumberText, AcceptsExactlyTheNumberTextForm) {
  for (const auto& c : kIsNumberCases) {
    EXPECT_EQ(IsNumberText(c.text), c.number) << Shown(c.text);
  }
}

TEST(IsNumberText, AcceptsTheLargestTextWritten) {
  EXPECT_TRUE(IsNumberText(kLargestText));
  EXPECT_TRUE(IsNumberText("-" + kLargestText));
  EXPECT_FALSE(IsNumberText("179769313486232" + std::string(294, '0')));
}

struct ValueCase {
  std::string_view text;
  double value;
};

const ValueCase kLeadingNumberCases[] = {
    {"12", 12},
    {"   3.5", 3.5},
    {"3.5abc", 3.5},
    {"2.5.1", 2.5},
    {"-2", -2},
    {".5", 0.5},
    {"1e3", 1000},
    {"4E-05", 0.00004},
    {"1e", 1},
    {"1ex", 1},
    {"1E-", 1},
    {"1e+2x", 100},
    {"3.000", 3},
    {"7abc", 7},
    {"7 8", 7},
    {"+.5", 0.5},
    {"-.5e1", -5},
    {"5.e1", 50},
    {"1,5", 1},
    {"0x1A", 0},
    {"3\0"
     "4"sv,
     3},
    {"3\xFF", 3},
    {"  42  ", 42},
    // No number at the start.
    {"", 0},
    {"abc", 0},
    {"+", 0},
    {"-", 0},
    {".", 0},
    {" . ", 0},
    {"--3", 0},
    {"+-3", 0},
    {"- 3", 0},
    {"\t3", 0},
    {"\xC2\xA0"
     "3",
     0},
    {"inf", 0},
    {"nan", 0},
    {"-infinity", 0},
    {"e5", 0},
    // Beyond the double range in either direction.
    {"1e309", 0},
    {"-1e400abc", 0},
    {"1e-400", 0},
    {"1e99999999999", 0},
    // Nearest double: an exact tie goes to even, any later digit breaks it.
    {"9007199254740993", 9007199254740992.0},
    {"9007199254740993.000000000000000000000000001", 9007199254740994.0},
    {"0.1", 0.1},
    {"4.9e-324", 4.9e-324},
};

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  for (const auto& c : kLeadingNumberCases) {
    EXPECT_EQ(LeadingNumber(c.text), c.value) << Shown(c.text);
  }
}

TEST(ToNumber, ReadsNumberTexts) {
  const ValueCase cases[] = {
      {"3", 3}, {".500", 0.5}, {"-1.250", -1.25}, {"1e1", 10}, {" 2 ", 2}, {"+3", 3}, {"5.", 5}, {"1e-400", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ToNumber(c.text), c.value) << Shown(c.text);
}

TEST(ToNumber, AgreesWithLeadingNumberOnAnyText) {
  for (const auto& c : kIsNumberCases) {
    EXPECT_EQ(ToNumber(c.text), LeadingNumber(c.text)) << Shown(c.text);
  }
  for (const auto& c : kLeadingNumberCases) EXPECT_EQ(ToNumber(c.text), c.value) << Shown(c.text);
}

TEST(NumberToText, WritesFifteenSignificantDigits) {
  const struct {
    double x;
    std::string_view text;
  } cases[] = {
      {12, "12"},
      {10.5, "10.5"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {4.0, "4"},
      {2.50, "2.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {10.0 / 3, "3.33333333333333"},
      {-2.0 / 3, "-0.666666666666667"},
      {3.3 * 3, "9.9"},
      {0.1 + 0.2, "0.3"},
      {(2.001 + 2) / 2, "2.0005"},
      // Where the plain form ends below.
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00001, "1E-05"},
      {0.00004, "4E-05"},
      {-0.000015, "-1.5E-05"},
      {0.00009999999999999999, "0.0001"},
      // Where it ends above.
      {123456789012345, "123456789012345"},
      {99999999999999.9, "99999999999999.9"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {1.5e15, "1.5E+15"},
      {1234567890123456, "1.23456789012346E+15"},
      {999999999999999.9, "1E+15"},
      // An exact tie between two 15-digit values goes to the even digit.
      {100000000000000.5, "100000000000000"},
      {100000000000001.5, "100000000000002"},
      // Exponents of three digits, and the ends of the double range.
      {1e100, "1E+100"},
      {1e-100, "1E-100"},
      {5e-324, "4.94065645841247E-324"},
      {-1.7976931348623149e308, "-1.79769313486231E+308"},
      {kMax, "1.79769313486231E+308"},
      {-kMax, "-1.79769313486231E+308"},
      {kInf, "1.79769313486231E+308"},
      {-kInf, "-1.79769313486231E+308"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.x), c.text) << c.x;
}

std::vector<double> SampleDoubles() {
  std::mt19937_64 random(20240611);
  std::vector<double> samples;
  // Any bit pattern: all magnitudes and subnormals alike.
  for (int i = 0; i < 20000; ++i) {
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) samples.push_back(x);
  }
  // Each decade around the plain form, both signs.
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  for (int power = -20; power <= 20; ++power) {
    for (int i = 0; i < 300; ++i) {
      samples.push_back((i % 2 ? -1 : 1) * unit(random) * std::pow(10.0, power));
    }
  }
  // Quotients like the averages the program computes.
  for (int i = 0; i < 5000; ++i) {
    samples.push_back(static_cast<double>(random() % 2000) / static_cast<double>(1 + random() % 300));
  }
  return samples;
}

// %g with 15 digits lays out the same forms but for the exponent letter.
std::string GeneralFifteenDigits(double x) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15).ptr;
  std::string text(buffer, end);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text == "-0" ? "0" : text;
}

TEST(NumberToText, RoundTripsOverRandomDoubles) {
  for (const double x : SampleDoubles()) {
    const std::string text = NumberToText(x);
    const std::string general = GeneralFifteenDigits(x);
    ASSERT_EQ(text, general) << x;
    ASSERT_TRUE(IsNumberText(text)) << text;
    const double written = Parse(general);
    ASSERT_EQ(LeadingNumber(text), written) << text;
    ASSERT_EQ(ToNumber(text), written) << text;
    ASSERT_TRUE(IsNumberText(FormatThreeDecimals(text))) << text;
  }
}

TEST(NumberToText, TopOfTheRangeStillReadsBack) {
  for (double x = kMax; x > 1.797693134862314e308; x = std::nextafter(x, 0.0)) {
    const std::string text = NumberToText(x);
    ASSERT_TRUE(IsNumberText(text)) << text;
    ASSERT_EQ(LeadingNumber(text), Parse(text)) << text;
  }
}

struct FormatCase {
  std::string_view text;
  std::string_view formatted;
};

const FormatCase kFormatCases[] = {
    {"3.5", "3.500"},
    {"4", "4.000"},
    {"0.5", ".500"},
    {"0", ".000"},
    {"-1.25", "-1.250"},
    {"-0.5", "-.500"},
    {"3.33333333333333", "3.333"},
    {"12.3456", "12.346"},
    {"2.0005", "2.001"},
    {"-2.0005", "-2.001"},
    {"2.0004", "2.000"},
    {"0.0005", ".001"},
    {"+3", "3.000"},
    {"1e-3", ".001"},
    {"1E+15", "1000000000000000.000"},
    {" 3 ", "3.000"},
    {"", ""},
    {"abc", "abc"},
    // Other forms of a number.
    {"5.", "5.000"},
    {".0005", ".001"},
    {"00012.3456", "12.346"},
    {"-0", ".000"},
    {"1.5e-3", ".002"},
    {"5e-4", ".001"},
    {"4.9999e-4", ".000"},
    {"1234.5e-2", "12.345"},
    {"0.0012345E3", "1.235"},
    {"  -7e2  ", "-700.000"},
    // Carries through every digit.
    {"0.9995", "1.000"},
    {"999.9995", "1000.000"},
    {"-999.9995", "-1000.000"},
    {"0.0995", ".100"},
    {"9.9999999", "10.000"},
    // Negative values that round to zero are a plain zero.
    {"-0.0001", ".000"},
    {"-0.0004999", ".000"},
    {"-0.0005", "-.001"},
    // Every written digit counts, not just 15 of them or a double's worth.
    {"0.00049999999999999999999", ".000"},
    {"0.00050000000000000000001", ".001"},
    {"12345678901234567890.12345", "12345678901234567890.123"},
    {"2.00049999999999999999", "2.000"},
    // Values at the ends of the double range and past them.
    {"1e-400", ".000"},
    {"-1e-400", ".000"},
    {"0e99999999999", ".000"},
    {"1e309", "1e309"},
    {"1e99999999999", "1e99999999999"},
    // Texts that are no number stay as they are, byte for byte.
    {"   ", "   "},
    {"3 5", "3 5"},
    {"3,5", "3,5"},
    {"\t3", "\t3"},
    {"3\0"sv, "3\0"sv},
    {"\xFF\xFE", "\xFF\xFE"},
};

TEST(FormatThreeDecimals, RoundsTheWrittenDigits) {
  for (const auto& c : kFormatCases) {
    EXPECT_EQ(FormatThreeDecimals(c.text), c.formatted) << Shown(c.text);
  }
}

TEST(FormatThreeDecimals, WritesLargeValuesInFull) {
  EXPECT_EQ(FormatThreeDecimals(kLargestText), "179769313486231" + std::string(294, '0') + ".000");
  EXPECT_EQ(FormatThreeDecimals("-1e300"), "-1" + std::string(300, '0') + ".000");
}

TEST(FormatThreeDecimals, FifteenDigitRoundingComesFirst) {
  // The quotient lies just below 2.0005; its text does not.
  const double average = (2.001 + 2) / 2;
  ASSERT_LT(average, 2.0005);
  EXPECT_EQ(FormatThreeDecimals(NumberToText(average)), "2.001");
}

// Random decimal texts against rounding done on whole numbers: the text
// writes digits / 10^scale, and the rounded value is thousandths / 1000.
TEST(FormatThreeDecimals, MatchesIntegerRoundingOnRandomTexts) {
  std::mt19937_64 random(7);
  const auto pick = [&](std::uint64_t n) { return random() % n; };
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t digits = pick(1'000'000'000);
    const int decimals = static_cast<int>(pick(10));  // digits after the point
    const int exponent = static_cast<int>(pick(7)) - 3;
    const bool negative = pick(2) == 1;

    std::string mantissa = std::to_string(digits);
    if (static_cast<int>(mantissa.size()) <= decimals) {
      mantissa.insert(0, static_cast<std::size_t>(decimals) - mantissa.size() + pick(2), '0');
    }
    if (decimals > 0) mantissa.insert(mantissa.size() - static_cast<std::size_t>(decimals), ".");
    std::string text = std::string(pick(3), ' ') + (negative ? "-" : pick(4) == 0 ? "+" : "");
    text += mantissa;
    if (exponent != 0 || pick(4) == 0) {
      text += pick(2) ? "e" : "E";
      text += exponent < 0 ? "-" : pick(2) ? "+" : "";
      text += std::to_string(std::abs(exponent));
    }
    text += std::string(pick(3), ' ');

    const int scale = decimals - exponent;  // from -3 up to 12
    std::uint64_t thousandths = digits;
    if (scale <= 3) {
      for (int k = scale; k < 3; ++k) thousandths *= 10;
    } else {
      std::uint64_t divisor = 1;
      for (int k = 3; k < scale; ++k) divisor *= 10;
      thousandths = digits / divisor + (digits % divisor * 2 >= divisor ? 1 : 0);
    }
    const std::string whole = thousandths >= 1000 ? std::to_string(thousandths / 1000) : "";
    std::string fraction = std::to_string(thousandths % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    const std::string expected = (negative && thousandths != 0 ? "-" : "") + whole + "." + fraction;

    const std::string formatted = FormatThreeDecimals(text);
    ASSERT_EQ(formatted, expected) << Shown(text);
    ASSERT_TRUE(IsNumberText(formatted)) << formatted;
    // Below 2^53 the quotient of the two exact doubles is the nearest double.
    const double value = static_cast<double>(thousandths) / 1000;
    ASSERT_EQ(ToNumber(formatted), negative ? -value : value) << formatted;
  }
}

// Restores the C locale however the test ends.
struct LocaleGuard {
  ~LocaleGuard() { std::setlocale(LC_ALL, "C"); }
};

TEST(NumberText, IgnoresTheUsersDecimalComma) {
  LocaleGuard guard;
  bool found = false;
  // POSIX names, then the names Windows' C runtime knows.
  for (const char* name :
       {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "German_Germany.1252", "French_France.1252"}) {
    if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
      found = true;
      break;
    }
  }
  if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed";

  EXPECT_TRUE(IsNumberText("2.5"));
  EXPECT_FALSE(IsNumberText("2,5"));
  EXPECT_EQ(LeadingNumber("2,5"), 2);
  EXPECT_EQ(ToNumber("-1.250"), -1.25);
  EXPECT_EQ(NumberToText(2.0 / 3), "0.666666666666667");
  EXPECT_EQ(NumberToText(1.5e15), "1.5E+15");
  EXPECT_EQ(FormatThreeDecimals("2.0005"), "2.001");
  EXPECT_EQ(FormatThreeDecimals("1234567.5"), "1234567.500");
  for (const auto& c : kIsNumberCases) EXPECT_EQ(IsNumberText(c.text), c.number) << Shown(c.text);
  for (const auto& c : kFormatCases) {
    EXPECT_EQ(FormatThreeDecimals(c.text), c.formatted) << Shown(c.text);
  }
}

TEST(NumberText, HandlesMegabyteTexts) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const std::string zeros(kMegabyte, '0');
  const std::string spaces(kMegabyte, ' ');

  // Long mantissas that a far exponent brings back into range.
  const std::string one = "1" + zeros + "e-" + std::to_string(kMegabyte);
  EXPECT_TRUE(IsNumberText(one));
  EXPECT_EQ(LeadingNumber(one), 1);
  EXPECT_EQ(FormatThreeDecimals(one), "1.000");
  const std::string oneAndHalf = "0." + zeros + "15e" + std::to_string(kMegabyte + 1);
  EXPECT_EQ(ToNumber(oneAndHalf), 1.5);
  EXPECT_EQ(FormatThreeDecimals(oneAndHalf), "1.500");

  // Long mantissas that stay far from or beyond the double range.
  const std::string tiny = "-0." + zeros + "1";
  EXPECT_TRUE(IsNumberText(tiny));
  EXPECT_EQ(LeadingNumber(tiny), 0);
  EXPECT_EQ(FormatThreeDecimals(tiny), ".000");
  const std::string huge = std::string(kMegabyte, '3');
  EXPECT_FALSE(IsNumberText(huge));
  EXPECT_EQ(LeadingNumber(huge), 0);
  EXPECT_EQ(FormatThreeDecimals(huge), huge);

  // Every digit counts for the rounding.
  const std::string almostHalf = "0.4" + std::string(kMegabyte, '9');
  EXPECT_EQ(ToNumber(almostHalf), 0.5);
  EXPECT_EQ(FormatThreeDecimals(almostHalf), ".500");
  EXPECT_EQ(FormatThreeDecimals("0.0004" + std::string(kMegabyte, '9')), ".000");
  EXPECT_EQ(FormatThreeDecimals("0.0004" + std::string(kMegabyte, '9') + "e1"), ".005");

  // Spaces around the number, and text after them.
  EXPECT_TRUE(IsNumberText(spaces + "3" + spaces));
  EXPECT_EQ(FormatThreeDecimals(spaces + "3" + spaces), "3.000");
  EXPECT_FALSE(IsNumberText(spaces + "3" + spaces + "x"));
  EXPECT_EQ(LeadingNumber(spaces + "-3" + spaces + "x"), -3);
  EXPECT_FALSE(IsNumberText(spaces));
  EXPECT_EQ(LeadingNumber(spaces), 0);
}

TEST(NumberText, HandlesArbitraryBytes) {
  std::mt19937_64 random(11);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  // Random bytes almost surely start with no number; whatever they hold, the
  // operations must agree with each other and leave non-numbers alone.
  const bool number = IsNumberText(bytes);
  EXPECT_EQ(LeadingNumber(bytes), ToNumber(bytes));
  if (!number) {
    EXPECT_EQ(FormatThreeDecimals(bytes), bytes);
  }

  for (const std::string_view text : {"\xC0\x80"sv,
                                      "\xED\xA0\x80"
                                      "5"sv,
                                      "5\xF4\x90\x80\x80"sv, "\0\0\0"sv,
                                      "-\0"
                                      "5"sv}) {
    EXPECT_FALSE(IsNumberText(text)) << Shown(text);
    EXPECT_EQ(FormatThreeDecimals(text), text) << Shown(text);
  }
  EXPECT_EQ(LeadingNumber("5\xF4\x90\x80\x80"), 5);
  EXPECT_EQ(LeadingNumber("-\0"
                          "5"sv),
            0);
}

}  // namespace
}  // namespace numtext
