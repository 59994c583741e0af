// The digitizer tablet: set-up and two-point calibration, and the record of each click.
#include "korvel/Digitizer.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "korvel/Editor.h"
#include "korvel/Prompts.h"
#include "platform/Keys.h"

namespace korvel {
namespace {

// The largest size of X or Y that DecodeDigitizerRecord accepts.
constexpr double kMaxTabletUnits = 1e6;

// Clearing the screen also wipes the cursor and the point ring, so both are marked as not drawn.
// Otherwise a later erase would act on a picture that is gone and leave marks on the new page.
void Page(Editor& ed, const std::vector<std::string>& lines, int row = 1) {
  ed.platform.screen.Cls();
  ed.cursor.drawn = false;
  ed.cursor.point_drawn = false;
  for (const std::string& l : lines) PutAt(ed, row++, 1, l);
}

// Takes one whole line from the port's characters; empty lines (the LF of a CR LF) are skipped.
bool TakeLine(Editor& ed, std::string* line) {
  DigitizerState& t = ed.tablet;
  if (ed.tablet_port) {
    // Takes what has arrived and does not wait for more. An unfinished line stays in pending until
    // a later call brings its end.
    const int n = ed.tablet_port->Waiting();
    if (n > 0) t.pending += ed.tablet_port->Read(n);
  }
  for (;;) {
    const size_t end = t.pending.find_first_of("\r\n");
    if (end == std::string::npos) {
      // A tablet never sends a line this long: what came is not a record.
      if (t.pending.size() > 200) t.pending.clear();
      return false;
    }
    *line = t.pending.substr(0, end);
    // Cuts one line end character. For "100,200" with CR LF the CR ends the record, and the LF is
    // left as an empty line that the next call skips.
    t.pending.erase(0, end + 1);
    if (!line->empty()) return true;
  }
}

// Waits for one line from the tablet; false when there is no tablet or a key ended the wait
// first (a tablet that never answers would hold the editor for good otherwise).
bool WaitLine(Editor& ed, std::string* line) {
  if (!ed.tablet_port) return false;
  for (;;) {
    if (TakeLine(ed, line)) return true;
    if (ed.platform.keyboard.KeyWaiting()) {
      // The key that ends the wait is read here, so it does not run as a command afterwards.
      ed.platform.keyboard.ReadKey();
      return false;
    }
    ed.platform.clock.Idle();
  }
}

}  // namespace

// "1200,3400,2" gives x = 5000 - 1200 = 3800, y = 3400 and button 2. All checks come before the
// first assignment, so a rejected line leaves the last good position in place.
bool DecodeDigitizerRecord(std::string_view line, DigitizerState* t) {
  const size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  const double x = common::Val(line.substr(0, comma));
  const size_t second = line.find(',', comma + 1);
  const double y = common::Val(line.substr(
      comma + 1, second == std::string_view::npos ? std::string_view::npos : second - comma - 1));
  // A tablet counts a few thousand lines an inch at most: numbers beyond that (a garbled
  // "9E99") are no position and change nothing.
  if (!(std::fabs(x) <= kMaxTabletUnits) || !(std::fabs(y) <= kMaxTabletUnits)) return false;
  t->x = 5000 - x;
  t->y = y;
  t->button_field = second != std::string_view::npos;
  // The button is the last character of the line if that is a digit and 0 otherwise. Without a
  // second comma the earlier button value stays.
  if (t->button_field && !line.empty()) {
    const char last = line.back();
    t->button = last >= '0' && last <= '9' ? last - '0' : 0;
  }
  return true;
}

// True means that a line came, not that it could be decoded; after a line that is no position, x
// and y still hold the previous one.
bool ReadDigitizerRecord(Editor& ed) {
  std::string line;
  if (!WaitLine(ed, &line)) return false;
  EditorBeep(ed, 2);
  DecodeDigitizerRecord(line, &ed.tablet);
  return true;
}

// Both places count, since TakeLine may have moved the start of a record into pending: 6
// characters there and 4 at the port make 10, which is enough, while 9 are not.
bool DigitizerWaiting(Editor& ed) {
  return ed.tablet_port &&
         ed.tablet_port->Waiting() + static_cast<int>(ed.tablet.pending.size()) > 9;
}

int PollDigitizer(Editor& ed) {
  DigitizerState& t = ed.tablet;
  ReadDigitizerRecord(ed);
  const int button = t.one_button ? 0 : t.button;
  ed.state.cursor_lat = (t.y - t.yd2) * t.ky + t.lower_lat;
  ed.state.cursor_lon = (t.x - t.xd2) * t.kx + t.lower_lon;
  // What else waits is thrown away: one click, one record.
  if (ed.tablet_port) {
    const int n = ed.tablet_port->Waiting();
    if (n > 0) ed.tablet_port->Read(n);
  }
  // The queue has two halves, the port and pending, and both must be emptied or part of an old
  // record would be joined to the next click.
  t.pending.clear();
  return button;
}

// Latitudes 40 and 39 at Y readings 5000 and 1000 give 1 / 4000 = 0.00025 degrees a unit. Equal
// readings give 0 instead of a division by zero, and the cursor then stays at the lower point's
// value on that axis.
void Calibrate(DigitizerState* t) {
  t->kx = t->xd1 != t->xd2 ? (t->upper_lon - t->lower_lon) / (t->xd1 - t->xd2) : 0;
  t->ky = t->yd1 != t->yd2 ? (t->upper_lat - t->lower_lat) / (t->yd1 - t->yd2) : 0;
}

void SetUpDigitizer(Editor& ed) {
  DigitizerState& t = ed.tablet;
  // Gives F3, F4 and tablet button 1 to new features; with the map list loaded they would change
  // the borders threshold.
  ed.state.map_list_loaded = false;
  Page(ed, {"DIGITIZER INITIALIZATION:", "",
            "Only Mercator projection charts will give absolutely accurate results.",
            "The digitizr should operate at 9600,N,8,1 in POINT mode with 200 LPI resolution.",
            "The FORMAT outputs X,Y,C values separated by commas (C is for button pressed.", "",
            "Typical switch settings: POINT mode ON, 9600 baud, no parity, 1 stop bit,",
            "ASCII comma-separated format, 200 lines per inch."});
  const std::string com = AskLine(ed, "DIGITIZER connected to COM1 or COM2 (1)");
  t.com = com == "2" ? 2 : 1;
  const std::string bits = AskLine(ed, "9600 baud.  Is digitizer 7 or 8 bits (8)");
  t.seven_bits = bits == "7";
  // Text such as "COM1:9600,N,8,1,cs0,ds0,cd0", stored as the name that goes with an error. The
  // port itself is opened from the framing below, so the two must agree on bits and parity.
  const std::string spec = std::string(t.com == 2 ? "COM2" : "COM1") + ":9600," +
                           (t.seven_bits ? "E,7" : "N,8") + ",1,cs0,ds0,cd0";
  ed.io.last_file_name = spec;
  ed.errors.current_file = spec;
  // The earlier port is released before the new one is opened, as set-up may be run again for the
  // same COM port.
  ed.tablet_port.reset();
  const platform::Framing framing = t.seven_bits ? platform::Framing{7, platform::Parity::kEven}
                                                 : platform::Framing{8, platform::Parity::kNone};
  // At most kMaxRetries + 1 tries. Raise decides after each failure whether to go on, and a
  // failure without a number is raised as 57.
  for (int attempt = 0; attempt <= common::ErrorModel::kMaxRetries; ++attempt) {
    int error = 0;
    ed.tablet_port = ed.platform.serial.OpenFramed(t.com, 9600, framing, &error);
    if (ed.tablet_port) break;
    if (!ed.errors.Raise(error == 0 ? 57 : error)) break;
  }
  // Without a port there is no tablet to wait for.
  ed.state.digitizer_connected = ed.tablet_port != nullptr;
  if (!ed.tablet_port) return;
  // Drops what an earlier port left behind, so the test page starts with new lines.
  t.pending.clear();

  Page(ed, {"FIRST, TEST THE DIGITIZER, AND GET THE MAP ON STRAIGHT.", "",
            "Click along one line of latitude at both edges of the map: the Y values should",
            "agree.  Move the map until they do.", "", "OUTPUT FORMAT:",
            "XXXXX,YYYYY,APn (Only the X and Y values are important (4 or 5 digits are OK)",
            "Buttons: 0 adds a point, 1 begins a red road, 2 a grey road, 3 only moves the",
            "cursor.  Without these numbers the tablet is used with one button."});
  ShowBar(ed, kRowKey, "Hit ENTER and press 0 button on mouse to continue...", 14);
  int row = 12;
  for (;;) {
    std::string line;
    if (TakeLine(ed, &line)) {
      PutAt(ed, row, 1, common::PadTo(line, 80));
      // The lines fill rows 12 to 38 and then start again at 12; padding to 80 columns covers the
      // older line in that row.
      row = row >= 38 ? 12 : row + 1;
    }
    if (ed.platform.keyboard.KeyWaiting()) {
      ed.platform.keyboard.ReadKey();
      break;
    }
    ed.platform.clock.Idle();
  }
  const std::string buttons =
      AskKey(ed, "Is your digitizer FOUR (4) or more buttons, OR a PEN (1). [1]");
  // ENTER stands for the suggested answer, 1.
  t.one_button = buttons == "\r" || buttons == "1";

  Page(ed, {"NEXT YOU MUST ESTABLISH THE SCALE OF YOUR DIGITIZER.", "",
            "Take two widely separated points, the first near the top of the chart and the",
            "second near the bottom (upper left and lower right when the chart is not exactly",
            "Mercator).", "", "To establish the upper reference point:"});
  t.upper_lat = AskDegrees(ed, "Enter lat ", t.upper_lat);
  t.upper_lon = AskDegrees(ed, "Enter long ", t.upper_lon);
  PutAt(ed, 12, 1, common::PadTo("Place mouse/pen on the upper point and press the 0 button.", 80));
  // A line left over from the test page must not be taken as the reference point.
  t.pending.clear();
  ReadDigitizerRecord(ed);
  // Saved at once, because the second reference point is read into the same x and y.
  t.xd1 = t.x;
  t.yd1 = t.y;
  PutAt(ed, 12, 1,
        common::PadTo("Digitizer reads " + common::PrintedNum(t.xd1) + common::PrintedNum(t.yd1) +
                          " for this point.",
                      80));
  PutAt(ed, 13, 1, "NOW Establish the lower reference point:");
  t.lower_lat = AskDegrees(ed, "Enter LAT ", t.lower_lat);
  t.lower_lon = AskDegrees(ed, "Enter LONG ", t.lower_lon);
  PutAt(ed, 14, 1, common::PadTo("Place mouse/pen on lower point and press the 0 button.", 80));
  t.pending.clear();
  ReadDigitizerRecord(ed);
  t.xd2 = t.x;
  t.yd2 = t.y;
  PutAt(ed, 14, 1,
        common::PadTo("Digitizer reads " + common::PrintedNum(t.xd2) + common::PrintedNum(t.yd2) +
                          " for this point.",
                      80));
  // Needs both readings and both pairs of degrees, so it comes after the second point.
  Calibrate(&t);

  Page(ed, {"***** YOU ARE NOW READY TO USE THE DIGITIZER  *****", "",
            "Each click adds a point after the current point, as EDIT-ADD does.",
            "Use EDIT-BEGIN (not EDIT-NEW) to start a new feature for the digitizer.",
            "Button 0 adds a point, 1 begins a red road, 2 a grey road, 3 only moves the",
            "cursor.  F1 makes the next click only move the cursor."});
  AskKey(ed, "HIT");
}

}  // namespace korvel
