#include "numtext/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "numtext/read_double.h"

// libc++ reads floating-point numbers with std::from_chars only from version
// 20 on; before that (emscripten's), fast_float, from which GCC's own
// from_chars is taken, reads them (numtext/CMakeLists.txt chooses).
#ifdef TALLISK_READ_WITH_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

namespace numtext {

// Older fast_float releases (3.x, in Debian 12) give an infinity for a value
// beyond the double range, without an error; from_chars reports it.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
#ifdef TALLISK_READ_WITH_FAST_FLOAT
  const auto read = fast_float::from_chars(first, last, value);
  std::from_chars_result result{read.ptr, read.ec};
  if (result.ec == std::errc() && std::isinf(value)) result.ec = std::errc::result_out_of_range;
  return result;
#else
  return std::from_chars(first, last, value);
#endif
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only the ASCII space pads a number; a tab or a no-break space makes the
// text something other than a number.
const char* SkipSpaces(const char* p, const char* end) {
  while (p != end && *p == ' ') ++p;
  return p;
}

// An exponent is held up to this size: any larger one already puts a value
// far beyond the double range either way, and capping it keeps the digit
// position arithmetic below within 64 bits for any text length we can hold.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// Where a number read by the number text form stands in its text.
struct NumberSpan {
  const char* mantissa;     // first digit or point, after the sign
  const char* mantissaEnd;  // one past the last digit or point
  const char* end;          // one past the number, exponent included
  std::int64_t exponent;    // the written exponent, capped at kExponentCap
  bool negative;
};

// Reads the longest number at p: an optional sign, digits with at most one
// point (at least one digit), then an exponent only when "E" or "e" is
// followed by an optional sign and a digit. No number without a digit.
std::optional<NumberSpan> ScanNumber(const char* p, const char* end) {
  NumberSpan span{};
  if (p != end && (*p == '+' || *p == '-')) {
    span.negative = *p == '-';
    ++p;
  }
  span.mantissa = p;
  bool digit = false;
  bool point = false;
  for (; p != end; ++p) {
    if (IsDigit(*p)) {
      digit = true;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return std::nullopt;
  span.mantissaEnd = p;
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negativeExponent = false;
    if (q != end && (*q == '+' || *q == '-')) {
      negativeExponent = *q == '-';
      ++q;
    }
    if (q != end && IsDigit(*q)) {
      std::int64_t exponent = 0;
      for (; q != end && IsDigit(*q); ++q) {
        exponent = std::min(exponent * 10 + (*q - '0'), kExponentCap);
      }
      span.exponent = negativeExponent ? -exponent : exponent;
      p = q;
    }
  }
  span.end = p;
  return span;
}

const char* FirstSignificantDigit(const NumberSpan& span) {
  const char* p = span.mantissa;
  while (p != span.mantissaEnd && (*p == '0' || *p == '.')) ++p;
  return p;
}

// How many digit places stand before the decimal point once the exponent is
// applied, counted from the first significant digit: 2 for 12.5, 0 for .5,
// -1 for 0.05. The value lies from ten to the (places - 1) up to ten to the
// places. Only meaningful when the mantissa has a non-zero digit.
std::int64_t IntegerPlaces(const NumberSpan& span, const char* first) {
  const auto length = static_cast<std::size_t>(span.mantissaEnd - span.mantissa);
  const void* found = std::memchr(span.mantissa, '.', length);
  const char* point = found ? static_cast<const char*>(found) : span.mantissaEnd;
  const std::int64_t places = first < point ? point - first : -(first - point - 1);
  return places + span.exponent;
}

// The largest double lies between ten to the 308 and ten to the 309, so only
// a value with 309 integer places needs a closer look; from_chars then tells
// on which side it falls. Values that come too close to zero for a double
// still count as numbers (worth 0).
constexpr std::int64_t kTopIntegerPlaces = 309;

bool BeyondDoubleRange(const NumberSpan& span) {
  const char* first = FirstSignificantDigit(span);
  if (first == span.mantissaEnd) return false;
  const std::int64_t places = IntegerPlaces(span, first);
  if (places != kTopIntegerPlaces) return places > kTopIntegerPlaces;
  double value;
  return ReadDouble(span.mantissa, span.end, value).ec == std::errc::result_out_of_range;
}

std::optional<NumberSpan> WholeNumber(std::string_view text) {
  const char* end = text.data() + text.size();
  const auto span = ScanNumber(SkipSpaces(text.data(), end), end);
  if (!span || SkipSpaces(span->end, end) != end || BeyondDoubleRange(*span)) {
    return std::nullopt;
  }
  return span;
}

// The largest 15-digit value that still reads back as a double; the doubles
// just below the top of the range would otherwise round up to a text that
// no longer reads back.
constexpr char kLargestDigits[] = "179769313486231";
constexpr int kLargestPower = 308;

}  // namespace

bool IsNumberText(std::string_view text) { return WholeNumber(text).has_value(); }

double LeadingNumber(std::string_view text) {
  const char* end = text.data() + text.size();
  const char* p = SkipSpaces(text.data(), end);
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // from_chars would also read "inf", "nan" and a second sign, none of which
  // start a number here.
  if (p == end || !(IsDigit(*p) || *p == '.')) return 0;
  double value = 0;
  const auto result = ReadDouble(p, end, value);
  // Beyond the double range in either direction reads as 0: an infinity
  // would only turn every later sum and text into nonsense.
  if (result.ec != std::errc()) return 0;
  return negative ? -value : value;
}

double ToNumber(std::string_view text) { return LeadingNumber(text); }

std::string NumberToText(double x) {
  // NaN has no number text to stand for it; 0 is what a text without a
  // number reads as, so that is what it is written as.
  if (x == 0 || std::isnan(x)) return "0";

  char digits[15];
  int power = kLargestPower;
  const double magnitude = std::fabs(x);
  bool largest = std::isinf(magnitude);
  if (!largest) {
    // "d.dddddddddddddde+dd": the exact binary value correctly rounded to 15
    // significant digits; an exact tie goes to the even digit.
    char scientific[32];
    const auto end =
        std::to_chars(scientific, scientific + sizeof scientific, magnitude, std::chars_format::scientific, 14).ptr;
    digits[0] = scientific[0];
    std::memcpy(digits + 1, scientific + 2, 14);
    power = 0;
    for (const char* p = scientific + 18; p != end; ++p) power = power * 10 + (*p - '0');
    if (scientific[17] == '-') power = -power;
    largest = power == kLargestPower && std::memcmp(digits, kLargestDigits, 15) > 0;
  }
  if (largest) std::memcpy(digits, kLargestDigits, 15);

  int count = 15;
  while (digits[count - 1] == '0') --count;  // digits[0] is never 0

  char text[32];
  char* out = text;
  if (std::signbit(x)) *out++ = '-';
  if (power >= -4 && power <= 14) {
    if (power < 0) {
      *out++ = '0';
      *out++ = '.';
      out = std::fill_n(out, -power - 1, '0');
      out = std::copy_n(digits, count, out);
    } else {
      for (int i = 0; i <= power; ++i) *out++ = i < count ? digits[i] : '0';
      if (count > power + 1) {
        *out++ = '.';
        out = std::copy(digits + power + 1, digits + count, out);
      }
    }
  } else {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      out = std::copy(digits + 1, digits + count, out);
    }
    *out++ = 'E';
    *out++ = power < 0 ? '-' : '+';
    const int exponent = std::abs(power);
    if (exponent >= 100) *out++ = static_cast<char>('0' + exponent / 100);
    *out++ = static_cast<char>('0' + exponent / 10 % 10);
    *out++ = static_cast<char>('0' + exponent % 10);
  }
  return std::string(text, out);
}

std::string FormatThreeDecimals(std::string_view text) {
  const auto span = WholeNumber(text);
  if (!span) return std::string(text);

  const char* digit = FirstSignificantDigit(*span);
  if (digit == span->mantissaEnd) return ".000";
  // Digits kept: the integer ones and three decimals. A number text lies
  // within the double range, so this stays below about 312 however long the
  // text or its exponent.
  const std::int64_t kept = IntegerPlaces(*span, digit) + 3;
  // A negative value that rounds to zero is written ".000", without a sign,
  // like every other zero.
  if (kept < 0) return ".000";

  // The written digits from the first significant one on, in at most two runs
  // around the point, then zeros.
  const char* const end = span->mantissaEnd;
  const char* const point = std::find(digit, end, '.');
  std::string out;
  out.reserve(static_cast<std::size_t>(kept) + 6);
  if (span->negative) out.push_back('-');
  const std::size_t start = out.size();
  auto wanted = static_cast<std::size_t>(kept);
  const auto take = [&](const char* runEnd) {
    const std::size_t n = std::min(static_cast<std::size_t>(runEnd - digit), wanted);
    out.append(digit, n);
    digit += n;
    wanted -= n;
  };
  take(point);
  if (digit != end && *digit == '.') ++digit;
  take(end);
  out.append(wanted, '0');
  // The first dropped digit decides: 5 or more is at least half a
  // thousandth, and the halfway case goes away from zero.
  if (digit != end && *digit >= '5') {
    // Only a value within half a thousandth of the top of the double range
    // (309 integer digits) can round up past it; the text would then no
    // longer be a number. It is cut instead: both read as the same double.
    const bool atTheTop = kept >= kTopIntegerPlaces + 3;
    const std::string cut = atTheTop ? out : std::string();
    std::size_t i = out.size();
    while (i > start && out[i - 1] == '9') out[--i] = '0';
    if (i > start) {
      ++out[i - 1];
    } else {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), '1');
    }
    if (atTheTop && !WholeNumber(out.substr(start) + "e-3")) out = cut;
  }

  // out now holds the value in thousandths, without leading zeros.
  const std::size_t thousandths = out.size() - start;
  if (thousandths == 0) return ".000";
  if (thousandths <= 3) {
    out.insert(start, 4 - thousandths, '0');
    out[start] = '.';
  } else {
    out.insert(out.end() - 3, '.');
  }
  return out;
}

}  // namespace numtext
