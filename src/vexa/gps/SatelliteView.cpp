// The AZ-EL display: the satellites of the GSV sentences on elevation rings, their signals as
// bars, and the last sentence of each kind on its own row.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"
#include "vexa/gps/Gps.h"
#include "vexa/ports/PortReads.h"
#include "vexa/radio/Tnc.h"

namespace vexa {
namespace {

// Draws the satellite display and feeds it one sentence per call. A call with source 0 sets up the
// rings, the signal scale and the texts. Later calls take a sentence from the caller (source 1) or
// from the second port, and PlotGsv adds the satellites of a GSV sentence. A waiting key ends the
// view through EndSatelliteView, which switches HSP back to the TNC under the same two settings
// that SetUp tests. Rings, scale and plots share the centre, base line and bar factor, so changing
// one of these moves all that use it.
constexpr int kCentreX = 160;
constexpr int kCentreY = 100;
constexpr double kYScale = 0.7292;
constexpr int kBarBase = 200;
constexpr double kBarPerSignal = 3.33;
// "000,GSA,RME,VTG,RMC,GGA,GSV": the position of a type gives its row.
constexpr std::string_view kTypes = "000,GSA,RME,VTG,RMC,GGA,GSV";

void SetUp(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg;
  ClearForTextPage(st);
  st.core.current_screen = ScreenShown::kSatellites;
  if (On(st.settings.hsp) && st.settings.gps_shares_tnc != 0) HspSwitch(st, HspSide::kGps);
  const double aspect = screen.DefaultAspect();
  for (int radius : {30, 60, 90}) screen.Circle(kCentreX, kCentreY, radius, 7, aspect);
  screen.Box(352, 30, 639, kBarBase, 7);
  screen.PutText(2, 15, "AZ-EL DISPLAY", fg);
  screen.PutText(2, 60, "SIGNAL", fg);
  screen.PutText(17, 15, "VEXA is suspended.  Any KEY to exit.", fg);
  // The signal scale: six lines labelled 50 down to 0.
  for (int i = 0; i <= 5; ++i) {
    // Uses the same factor and base line as the bars, so the labels read true: 50 gives 166 pixels
    // and y 34, just inside the box top at 30.
    const int y = kBarBase - static_cast<int>(i * 10 * kBarPerSignal);
    screen.Line(352, y, 639, y, 8);
    const int row = y / screen.cell_height() + 1;
    screen.PutText(row, 42, common::NumDigits(i * 10), fg);
  }
}

// The satellite groups of one GSV sentence.
void PlotGsv(Station& st, std::string_view line) {
  platform::Screen& screen = st.platform.screen;
  std::vector<std::string_view> f;
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ',' || line[i] == '*') {
      f.push_back(line.substr(start, i - start));
      start = i + 1;
      // The '*' closes the last field and ends the split, so the checksum never counts as a field.
      if (i < line.size() && line[i] == '*') break;
    }
  }
  // The address and three fields (sentences, this one, satellites in view), then groups of four.
  for (size_t g = 4; g + 3 < f.size(); g += 4) {
    const double number = common::Val(f[g]);
    const double elevation = std::clamp(common::Val(f[g + 1]), 0.0, 90.0);
    const double azimuth = common::Val(f[g + 2]);
    const double signal = common::Val(f[g + 3]);
    if (number <= 0 || number > 99) continue;
    // Eight pixels, one text column, per satellite number: 10 gives x 432 and column 55. Number 35
    // still gets a bar at 632 but no label, and from 36 on x is off the screen.
    const int x = static_cast<int>(number) * 8 + 352;
    if (signal > 0) {
      const int height = static_cast<int>(std::min(signal, 50.0) * kBarPerSignal);
      if (x < 640) screen.FillBox(x, kBarBase - height, std::min(x + 5, 639), kBarBase, 12);
      if (number < 35) {
        const int col = x / 8 + 1;
        if (col <= 79) screen.PutText(16, col, common::NumDigits(number), 12);
      }
    }
    // Overhead is the centre and the horizon the outer ring. Elevation 45 at azimuth 90 gives r
    // 45, so the dot falls at x 205, y 100; azimuth 0 points up.
    const double r = 90 - elevation;
    const double px = kCentreX + r * std::sin(azimuth * common::kRadPerDeg);
    const double py = kCentreY - r * std::cos(azimuth * common::kRadPerDeg) * kYScale;
    screen.Circle(px, py, 3, signal > 0 ? 12 : 14, screen.DefaultAspect());
    const int row = static_cast<int>(py) / screen.cell_height() + 1;
    const int col = static_cast<int>(px) / 8 + 2;
    if (row >= 1 && row <= st.core.rows && col >= 1 && col <= 78)
      screen.PutText(row, col, common::NumDigits(number), 15);
  }
}

}  // namespace

void EndSatelliteView(Station& st) {
  st.core.current_screen = ScreenShown::kNone;
  if (On(st.settings.hsp) && st.settings.gps_shares_tnc != 0) HspSwitch(st, HspSide::kTnc);
}

void SatelliteView(Station& st, int source, std::string_view given) {
  CoreState& c = st.core;
  if (source == 0) {
    SetUp(st);
    return;
  }
  // Tested before any sentence is read. The key is taken out and dropped, so it only closes the
  // view and does not run as a command.
  if (st.platform.keyboard.KeyWaiting()) {
    st.platform.keyboard.ReadKey();
    EndSatelliteView(st);
    return;
  }
  std::string line;
  if (source == 1) {
    line = given;
  } else {
    platform::SerialPort* port = st.radio.second_port.get();
    if (port == nullptr) return;
    std::optional<std::string> read = ReadPortLine(st, *port);
    if (!read) return;
    line = std::move(*read);
  }
  // A leading line feed would shift the type away from offset 3, where "$GPGSV" has "GSV".
  if (!line.empty() && line[0] == '\n') line.erase(0, 1);
  if (line.size() < 6) return;
  const size_t p = kTypes.find(line.substr(3, 3));
  if (p == std::string_view::npos) return;
  // Each type takes four characters in kTypes, so p / 4 counts them. On 25 rows GSA (4) goes to
  // row 19 and GSV (24) to row 24.
  int row = static_cast<int>(p / 4) + c.rows - 7;
  if (line.substr(3, 3) == "GSV") {
    PlotGsv(st, line);
    // GSV sentences alternate between two rows, the last two of the screen, so two successive ones
    // can be read together.
    st.gps.gsv_second_row = !st.gps.gsv_second_row;
    if (st.gps.gsv_second_row) ++row;
  }
  st.platform.screen.PutText(row, 1, common::PadTo(line, 79), st.settings.text_fg);
}

}  // namespace vexa
