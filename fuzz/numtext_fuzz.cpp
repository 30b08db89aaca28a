// libFuzzer target for the number texts. Beyond "no crash", every input is
// held to the laws that let one command read back what another wrote:
//
//  - IsNumberText agrees with a plain, independent reading of the number text
//    form (a hand-written scanner and the C library's strtod), and LeadingNumber
//    agrees with strtod on the longest number at the start of any text;
//  - a number text gives the same value from LeadingNumber and ToNumber;
//  - NumberToText of any finite double is a number text in the written form
//    (at most 15 significant digits, no trailing zero, no "+" in front) that
//    reads back to the value of its 15 digits;
//  - FormatThreeDecimals of a number text is a number text with exactly three
//    decimals that reads back to within half a thousandth and formats to
//    itself again; of any other text it is that text unchanged.
//
// The input is taken whole as a text; its first eight bytes also serve as the
// bits of a double, so NumberToText meets every kind of double (subnormals,
// the top of the range, negative zero), not only those that texts spell out.

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "numtext/numtext.h"

namespace {

[[noreturn]] void Broken(const char* law, std::string_view text, std::string_view detail = {}) {
  std::fprintf(stderr, "law broken: %s\n  text:   \"%.*s\"\n", law,
               static_cast<int>(std::min<size_t>(text.size(), 400)), text.data());
  if (!detail.empty()) {
    std::fprintf(stderr, "  detail: %.*s\n", static_cast<int>(std::min<size_t>(detail.size(), 400)), detail.data());
  }
  std::abort();
}

void Check(bool holds, const char* law, std::string_view text, std::string_view detail = {}) {
  if (!holds) Broken(law, text, detail);
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The longest number at the start of text after its spaces, as written in the
// number text form: sign, digits with at most one point (one digit at least),
// and an exponent only when its letter is followed by an optional sign and a
// digit. Gives where the number starts and ends, or nothing.
struct Found {
  size_t begin;
  size_t end;
};
std::optional<Found> ScanLeading(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t begin = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (Digit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && Digit(text[j])) {
      while (j < text.size() && Digit(text[j])) ++j;
      i = j;
    }
  }
  return Found{begin, i};
}

// strtod's value of a scanned number; nothing when it lies beyond the double
// range. Values too close to zero come back as what strtod makes of them.
std::optional<double> Strtod(std::string_view number) {
  const std::string copy(number);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) Broken("the scanner and strtod agree on where a number ends", number);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

// The independent reading of a whole number text.
std::optional<double> ReadWhole(std::string_view text) {
  const auto found = ScanLeading(text);
  if (!found) return std::nullopt;
  for (size_t i = found->end; i < text.size(); ++i) {
    if (text[i] != ' ') return std::nullopt;
  }
  return Strtod(text.substr(found->begin, found->end - found->begin));
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::string Show(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

void CheckReading(std::string_view text) {
  const bool isNumber = numtext::IsNumberText(text);
  const std::optional<double> whole = ReadWhole(text);
  Check(isNumber == whole.has_value(), "IsNumberText is the number text form within the double range", text);

  // A number beyond the double range, or none at all, reads as 0.
  const auto found = ScanLeading(text);
  const double expected = found ? Strtod(text.substr(found->begin, found->end - found->begin)).value_or(0) : 0;
  const double leading = numtext::LeadingNumber(text);
  Check(leading == expected, "LeadingNumber is the value of the longest number at the start", text,
        Show(leading) + " instead of " + Show(expected));

  if (isNumber) {
    Check(SameBits(numtext::ToNumber(text), leading),
          "a number text gives the same value from LeadingNumber and ToNumber", text);
  }
}

// The form NumberToText writes: "-" for a negative value, then a plain
// decimal without trailing zeros or an exponent form d[.ddd]E+dd, and at most
// 15 significant digits in all.
bool InWrittenForm(std::string_view t) {
  size_t i = t.starts_with('-') ? 1 : 0;
  const size_t mantissa = i;
  while (i < t.size() && (Digit(t[i]) || t[i] == '.')) ++i;
  const std::string_view digits = t.substr(mantissa, i - mantissa);
  if (digits.empty() || digits.front() == '.' || digits.back() == '.') return false;
  if (std::ranges::count(digits, '.') > 1) return false;
  if (digits.find('.') != std::string_view::npos && digits.back() == '0') return false;
  if (digits.size() > 1 && digits[0] == '0' && digits[1] != '.') return false;
  size_t significant = 0;
  bool started = false;
  for (const char c : digits) {
    started = started || (c >= '1' && c <= '9');
    if (started && c != '.') ++significant;
  }
  if (significant > 15) return false;
  if (i == t.size()) return true;
  // Exponent form: a single leading digit, "E", a sign and two or three digits.
  const std::string_view exponent = t.substr(i);
  if (digits[0] == '0' || (digits.size() > 1 && digits[1] != '.')) return false;
  if (exponent.size() < 4 || exponent.size() > 5 || exponent[0] != 'E') return false;
  if (exponent[1] != '+' && exponent[1] != '-') return false;
  return std::ranges::all_of(exponent.substr(2), Digit);
}

void CheckWriting(double x) {
  if (!std::isfinite(x)) return;
  const std::string t = numtext::NumberToText(x);
  const std::string shown = Show(x);
  Check(numtext::IsNumberText(t), "NumberToText writes a number text", t, shown);
  Check(InWrittenForm(t), "NumberToText writes at most 15 significant digits, no trailing zero, no +", t, shown);
  if (x == 0) Check(t == "0", "zero of either sign is written 0", t, shown);
  Check(std::signbit(x) == t.starts_with('-') || x == 0, "the sign is written exactly for negative values", t, shown);

  // The value of x's 15 digits, correctly rounded by the C library; the few
  // doubles whose 15 digits would leave the range are written as the largest
  // 15-digit value that stays inside it.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.14e", std::fabs(x));
  double expected = std::strtod(digits, nullptr);
  if (std::isinf(expected)) expected = 1.79769313486231e308;
  if (std::signbit(x)) expected = -expected;
  // The plain form serves exactly while the first of the 15 digits stands
  // from the fourth place after the point up to the fifteenth before it.
  const bool plain = t.find('E') == std::string::npos;
  const int power = std::atoi(std::strchr(digits, 'e') + 1);
  if (!std::isinf(std::strtod(digits, nullptr))) {
    Check(plain == (power >= -4 && power <= 14), "the plain form is written from 1E-04 up to below 1E+15", t, shown);
  }

  const double back = numtext::ToNumber(t);
  Check(back == expected && numtext::LeadingNumber(t) == expected,
        "NumberToText reads back to the value of its 15 digits", t, shown + " read back as " + Show(back));

  const std::string three = numtext::FormatThreeDecimals(t);
  Check(numtext::IsNumberText(three), "FormatThreeDecimals of a written number is a number text", three, t);
}

void CheckThreeDecimals(std::string_view text) {
  const std::string r = numtext::FormatThreeDecimals(text);
  if (!numtext::IsNumberText(text)) {
    Check(r == text, "FormatThreeDecimals leaves a text that is no number text unchanged", text, r);
    return;
  }
  // "-" for a negative value, integer digits without a leading zero, ".",
  // exactly three digits; nothing else.
  const std::string_view v = r;
  const size_t start = v.starts_with('-') ? 1 : 0;
  const size_t point = v.find('.');
  const bool form = point != std::string_view::npos && v.size() == point + 4 &&
                    std::all_of(v.begin() + static_cast<std::ptrdiff_t>(start),
                                v.begin() + static_cast<std::ptrdiff_t>(point), Digit) &&
                    std::all_of(v.begin() + static_cast<std::ptrdiff_t>(point) + 1, v.end(), Digit) &&
                    (point == start || v[start] != '0') && r != "-.000";
  Check(form, "FormatThreeDecimals writes exactly three decimals and no leading zero", text, r);
  Check(numtext::IsNumberText(r), "FormatThreeDecimals of a number text is a number text", text, r);

  // Rounding moves the decimal value by at most half a thousandth; each side
  // may then move by half a unit in the last place on its way to a double.
  const double before = numtext::ToNumber(text);
  const double after = numtext::ToNumber(r);
  const double slack =
      0.0005 * (1 + 1e-12) + std::max(std::fabs(before), std::fabs(after)) * 2 * std::numeric_limits<double>::epsilon();
  Check(std::fabs(after - before) <= slack, "FormatThreeDecimals reads back to within 0.0005 of the value", text,
        r + ": " + Show(before) + " against " + Show(after));
  Check(numtext::FormatThreeDecimals(r) == r, "a text with three decimals formats to itself", text, r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckReading(text);
  CheckThreeDecimals(text);
  CheckWriting(numtext::LeadingNumber(text));
  if (size >= sizeof(double)) {
    double bits;
    std::memcpy(&bits, data, sizeof bits);
    CheckWriting(bits);
  }
  return 0;
}
