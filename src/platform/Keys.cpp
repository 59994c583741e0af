// Alt-letter scan codes of the PC keyboard.
#include "platform/Keys.h"

#include <cctype>

namespace platform {
namespace {
// Scan codes of the letters A..Z in keyboard order (the Alt combinations report these).
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace

int AltLetterScan(char letter) {
  int c = std::toupper(static_cast<unsigned char>(letter));
  if (c < 'A' || c > 'Z') return -1;
  return kLetterScan[c - 'A'];
}

char AltScanLetter(int scan) {
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
  return 0;
}

}  // namespace platform
