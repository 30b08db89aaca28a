#pragma once
// Number texts: every number in Tallisk lives as text in a box or list row,
// and these five operations are the only way texts and doubles meet, so what
// one command writes another reads back the same way. Pure functions on
// UTF-8 texts; they never depend on the locale and never fail.

#include <string>
#include <string_view>

namespace numtext {

// True when the whole text is a number: spaces, optional sign, digits with at
// most one point (at least one digit), optional exponent, spaces. Only the
// ASCII space pads; a tab, a comma or any other character makes it false. A
// value beyond the double range is not a number text; one too close to zero
// for a double (1e-400) is, and is worth 0.
bool IsNumberText(std::string_view text);

// The value of the number at the start of the text (after spaces); 0 when the
// text does not start with one. Whatever follows the number is ignored. A
// number beyond the double range reads as 0 too, never as an infinity.
double LeadingNumber(std::string_view text);

// The value of a number text; meant for texts that IsNumberText accepts. Any
// other text gives what LeadingNumber gives.
double ToNumber(std::string_view text);

// x written with at most 15 significant digits, plain or with an exponent
// ("12", "0.5", "1E-05", "1.5E+15"); no trailing zeros; -0 gives "0". An exact
// tie between two 15-digit values goes to the even digit. What is written
// always reads back: the few doubles at the top of the range, and infinities,
// are written as +-1.79769313486231E+308; NaN is written as "0".
std::string NumberToText(double x);

// A number text rounded to exactly three decimals, halves away from zero, from
// all of its own decimal digits (".500", "-1.250", "2.001"); any other text
// unchanged. A negative value that rounds to zero gives ".000", not "-.000".
std::string FormatThreeDecimals(std::string_view text);

}  // namespace numtext
