// Golden images compared with the screen.
#include "support/Golden.h"

#include <cstdlib>
#include <filesystem>

#include "platform/headless/Snapshot.h"
#include "support/TestPlatform.h"

namespace testing_support {
namespace fs = std::filesystem;

// Checks the visible page of a screen against a stored PNG and returns an empty string for a
// match, or a reason the test can print. Update mode writes the PNG and returns before any
// comparison. Otherwise the sizes must agree before the pixels are compared, since both pixel
// arrays are indexed with the same width.
std::string CompareGolden(const platform::Screen& screen, const std::string& name) {
  const fs::path golden = SourceDir() / "tests" / "fixtures" / "golden" / (name + ".png");
  const char* update = std::getenv("VEXA_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    return platform::WritePng(screen, golden.string()) ? "" : "cannot write " + golden.string();
  }
  int w = 0, h = 0;
  std::vector<platform::Rgb> want;
  if (!platform::ReadPng(golden.string(), &w, &h, &want))
    return "no golden image " + golden.string() + " (run with VEXA_UPDATE_GOLDEN=1)";
  const fs::path actual = BinaryDir() / "golden-actual" / (name + ".png");
  fs::create_directories(actual.parent_path());
  // Written ahead of the checks, so a size mismatch leaves a picture to look at as well.
  platform::WritePng(screen, actual.string());
  if (w != screen.width() || h != screen.height())
    return "size differs: golden " + std::to_string(w) + "x" + std::to_string(h) + ", screen " +
           std::to_string(screen.width()) + "x" + std::to_string(screen.height());
  int differ = 0, first_x = -1, first_y = -1;
  const uint8_t* px = screen.PageData(screen.visible_page());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Colours are compared, not palette indexes: two indexes with the same RGB value count as
      // equal.
      const platform::Rgb a = screen.PaletteRgb(px[static_cast<size_t>(y) * w + x]);
      const platform::Rgb b = want[static_cast<size_t>(y) * w + x];
      if (a.r != b.r || a.g != b.g || a.b != b.b) {
        // The count is still 0 only at the first difference, so the position kept is the topmost
        // one, leftmost in its row.
        if (differ++ == 0) first_x = x, first_y = y;
      }
    }
  if (differ == 0) return "";
  return std::to_string(differ) + " pixels differ, first at (" + std::to_string(first_x) + "," +
         std::to_string(first_y) + "); see " + actual.string();
}

}  // namespace testing_support
