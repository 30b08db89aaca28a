#pragma once
// The one reader of doubles beneath the number texts: the standard library's
// from_chars, or fast_float where the standard library has none for doubles
// (numtext/CMakeLists.txt chooses). The program reads numbers only through
// numtext.h; the tests compare against this reader, so that every build,
// the browser's included, checks against the same one it reads with.

#include <charconv>

namespace numtext {

// Reads a decimal number at first as std::from_chars does: a value beyond the
// double range gives result_out_of_range, whichever reader is built in.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

}  // namespace numtext
