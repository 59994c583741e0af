// Numbers as the programs write and read them.
#include "common/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace common {

std::string NumDigits(double value) {
  const float f = static_cast<float>(value);
  if (f == 0 || std::isnan(f)) return "0";
  if (std::isinf(f)) return f < 0 ? "-1.701412E+38" : "1.701412E+38";
  // Seven significant digits, rounded, then trailing zeros dropped.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(f));
  const bool neg = buf[0] == '-';
  const char* p = buf + (neg ? 1 : 0);
  std::string digits;
  digits += p[0];
  for (const char* q = p + 2; *q && *q != 'e'; ++q) digits += *q;
  const int exp10 = std::atoi(std::strchr(p, 'e') + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  std::string out = neg ? "-" : "";
  // Fixed point when it needs no more than seven digits, as the number's own precision allows.
  const bool fixed = exp10 >= 0 ? exp10 < 7 : (-exp10 - 1) + n <= 7;
  if (fixed) {
    if (exp10 >= 0) {
      if (n <= exp10 + 1) {
        out += digits + std::string(static_cast<size_t>(exp10 + 1 - n), '0');
      } else {
        out += digits.substr(0, static_cast<size_t>(exp10 + 1)) + "." +
               digits.substr(static_cast<size_t>(exp10 + 1));
      }
    } else {
      out += "." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (n > 1) out += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10) % 100);
  return out + e;
}

std::string NumText(double value) {
  std::string d = NumDigits(value);
  return d[0] == '-' ? d : " " + d;
}

std::string PrintedNum(double value) {
  return NumText(value) + " ";
}

namespace {

// The common case of Val without building any text: blanks, a sign, up to 15 digits with or
// without a point, then anything but an exponent. The quotient of two exact doubles is rounded
// once, so it is the very value the full reading gives. False for anything else.
bool QuickVal(std::string_view text, double* out) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // Two digits, the fields of a time stamp, are most of what is read.
  if (text.size() == 2) {
    const unsigned tens = static_cast<unsigned char>(text[0]) - static_cast<unsigned>('0');
    const unsigned ones = static_cast<unsigned char>(text[1]) - static_cast<unsigned>('0');
    if (tens <= 9 && ones <= 9) {
      *out = static_cast<double>(tens * 10 + ones);
      return true;
    }
  }
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t n = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 15) return false;
      n = n * 10 + (c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else if (!blank(c)) {
      if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == '&') return false;
      break;
    }
  }
  const double v = digits == 0 ? 0.0 : static_cast<double>(n) / kTens[decimals];
  *out = negative && digits > 0 ? -v : v;
  return true;
}

}  // namespace

double Val(std::string_view text) {
  if (double quick = 0; QuickVal(text, &quick)) return quick;
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') clean += c;
  size_t i = 0;
  if (clean.size() >= 2 && clean[0] == '&') {
    int base = 0;
    size_t start = 2;
    const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(clean[1])));
    if (k == 'H')
      base = 16;
    else if (k == 'O')
      base = 8;
    else if (clean[1] >= '0' && clean[1] <= '7')
      base = 8, start = 1;
    if (base == 0) return 0;
    long v = 0;
    for (size_t j = start; j < clean.size() && j < start + 8; ++j) {
      const int d = std::isdigit(static_cast<unsigned char>(clean[j])) ? clean[j] - '0'
                    : std::isxdigit(static_cast<unsigned char>(clean[j]))
                        ? std::toupper(static_cast<unsigned char>(clean[j])) - 'A' + 10
                        : 99;
      if (d >= base) break;
      v = v * base + d;
    }
    // Four hex digits make a signed 16-bit integer, as the original's integers were.
    if (base == 16 && v >= 0x8000 && v <= 0xFFFF) v -= 0x10000;
    return static_cast<double>(v);
  }
  std::string num;
  if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) num += clean[i++];
  bool digits = false;
  while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) {
    num += clean[i++];
    digits = true;
  }
  if (i < clean.size() && clean[i] == '.') {
    num += clean[i++];
    while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) {
      num += clean[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < clean.size() &&
      (clean[i] == 'E' || clean[i] == 'e' || clean[i] == 'D' || clean[i] == 'd')) {
    std::string ex = "e";
    size_t j = i + 1;
    if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) ex += clean[j++];
    bool exp_digits = false;
    while (j < clean.size() && std::isdigit(static_cast<unsigned char>(clean[j])) &&
           ex.size() < 6) {
      ex += clean[j++];
      exp_digits = true;
    }
    if (exp_digits) num += ex;
  }
  const double v = std::strtod(num.c_str(), nullptr);
  return std::isfinite(v) ? v : (v < 0 ? -1.701412e38 : 1.701412e38);
}

float ValSingle(std::string_view text) {
  const double v = Val(text);
  if (v > 3.4e38) return 3.4e38f;
  if (v < -3.4e38) return -3.4e38f;
  return static_cast<float>(v);
}

}  // namespace common
