// A station on the 640 x 350 screen with the shipped overlay font and symbol names, for the
// symbol and station drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/Golden.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/symbols/SymbolFiles.h"

namespace vexa {

class SymbolRig : public ::testing::Test {
 protected:
  SymbolRig() {
    tp.screen.SetMode(9);
    LoadOverlayFont(st);
  }

  platform::Screen& screen() { return tp.screen; }

  // The pixels of a square around (x, y) as rows of colour digits (0-9, a-f), for comparing
  // figures and reading failures.
  std::string Patch(int x, int y, int half = 16) {
    std::string out;
    for (int j = y - half; j <= y + half; ++j) {
      for (int i = x - half; i <= x + half; ++i) out += "0123456789abcdef"[tp.screen.Point(i, j)];
      out += '\n';
    }
    return out;
  }

  // How many pixels of `color` lie in the square around (x, y).
  int Count(int x, int y, int color, int half = 16) {
    int n = 0;
    for (int j = y - half; j <= y + half; ++j)
      for (int i = x - half; i <= x + half; ++i) n += tp.screen.Point(i, j) == color;
    return n;
  }

  testing_support::TestPlatform tp{true};
  Station st{tp.platform};
};

}  // namespace vexa
