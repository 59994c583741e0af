// Numbers as the programs write and read them: the number text (7 significant digits, a blank
// for the sign of a value that is not negative, no zero before the point: " 1800", "-.25",
// " .5"), printed numbers, and the numeric reading of a text that never fails.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The number text of a single-precision value.
std::string NumText(double value);
// The number text without its leading blank (the "digits" of a value).
std::string NumDigits(double value);
// A printed number: the number text and one blank.
std::string PrintedNum(double value);
// The numeric value of a text's numeric prefix: blanks, tabs and line feeds are skipped
// anywhere; a sign, digits, a point and an exponent (E or D) are taken; "&H" and "&O" read
// hexadecimal and octal; anything else ends the number. A text without a number reads 0.
double Val(std::string_view text);
// Val rounded to single precision, as a stored setting holds it.
float ValSingle(std::string_view text);

// Writes `value` (not negative, at most `width` digits) as exactly `width` digits with leading
// zeros, as "%0*ld" would: the decoders write such fields for many frames, and the formatted
// printer costs a thousand instructions a number.
inline void PutDigits(char* out, long value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace common
