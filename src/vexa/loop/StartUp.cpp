// The program entry of the station: from the command line to the main loop.
#include "vexa/loop/StartUp.h"

#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/DosFileSystem.h"
#include "platform/RunControl.h"
#include "vexa/core/Config.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/core/StatusLines.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/Menus.h"
#include "vexa/loop/NewUser.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/radio/Tnc.h"
#include "vexa/state/Backup.h"
#include "vexa/symbols/SymbolFiles.h"

namespace vexa {
namespace {

// The geometry of a display mode: text row height, map centre row, vertical factor.
struct ModeGeometry {
  int mode = 9;
  int row_height = 14;
  int cy = 175;
  float vf = 1;
};
constexpr ModeGeometry kModes[] = {
    {9, 14, 175, 1.0f},
    {8, 8, 100, 0.5714286f},
    {2, 8, 100, 0.5714286f},
};

// What became of the answers of the set-up.
enum class SetUpSave { kSaved, kFileKept, kFailed };

void ShowStartNotices(Station& st, SetUpSave saved) {
  platform::Screen& screen = st.platform.screen;
  const int row = st.core.rows - 2;
  screen.ClearRows(row - 1, row + 1);
  screen.PutText(row, 1, kMapDefaultNotice, st.settings.text_fg);
  screen.PutText(row + 1, 1, kNonUsNotice, st.settings.text_fg);
  common::FrameText(screen, row, 1, platform::Screen::kColumns, 12, 2);
  const std::string name = ConfigOpenName(st.core.cfig_name);
  switch (saved) {
    case SetUpSave::kSaved:
      common::ShowInFrame(screen, row - 1, 1, platform::Screen::kColumns,
                          " Set-up saved in " + name + kSetUpSavedTail, st.settings.text_fg, 10);
      break;
    case SetUpSave::kFileKept:
      common::ShowInFrame(screen, row - 1, 1, platform::Screen::kColumns,
                          " " + name + kSetUpKeptTail, st.settings.text_fg, 12);
      break;
    case SetUpSave::kFailed:
      common::ShowInFrame(screen, row - 1, 1, platform::Screen::kColumns,
                          " The set-up could not be saved in " + name + kSetUpFailedTail,
                          st.settings.text_fg, 12);
      break;
  }
}

}  // namespace

void ProbeDisplay(Station& st) {
  platform::Screen& screen = st.platform.screen;
  CoreState& c = st.core;
  c.probing = true;
  for (const ModeGeometry& g : kModes) {
    if (!screen.SetMode(g.mode)) continue;
    c.display_mode = g.mode;
    c.row_height = g.row_height;
    c.cy = g.cy;
    c.vf = g.vf;
    break;
  }
  c.max_rows = 25;
  if (screen.SetTextRows(43)) {
    c.max_rows = 43;
    screen.SetTextRows(25);
  }
  c.rows = 25;
  c.second_page = screen.SetPages(1, 1);
  screen.SetPages(0, 0);
  c.probing = false;
}

bool SetScreenMode(Station& st, int mode) {
  for (const ModeGeometry& g : kModes) {
    if (g.mode != mode) continue;
    if (!st.platform.screen.SetMode(mode)) return false;
    CoreState& c = st.core;
    c.display_mode = g.mode;
    c.row_height = g.row_height;
    c.cy = g.cy;
    c.vf = g.vf;
    c.rows = 25;
    ComputeViewScale(st);
    MakeCursorImage(st);
    return true;
  }
  return false;
}

void ParseCommandLine(Station& st, const std::vector<std::string>& args) {
  std::string tail;
  for (const std::string& a : args) tail += (tail.empty() ? "" : " ") + a;
  const size_t slash = tail.find('/');
  if (slash == std::string::npos) return;
  // The switch ends at a blank or at the next switch.
  std::string rest = tail.substr(slash + 1);
  rest = rest.substr(0, rest.find_first_of(" /"));
  if (rest == "B" || rest == "b") {
    st.core.load_backup = true;
    return;
  }
  if (rest.empty()) return;
  st.core.cfig_ext = rest.substr(0, 3);
  st.core.cfig_name = "\\CFIG800." + st.core.cfig_ext;
}

void SetDefaults(Station& st) {
  Settings defaults;
  defaults.max_rows = static_cast<float>(st.core.max_rows);
  st.settings = defaults;
}

namespace {

// Runs one start-up step; an error box resumed during it ends the step only.
template <class Step>
void Resumable(Step step) {
  try {
    step();
  } catch (const ResumeMainLoop&) {
  }
}

}  // namespace

void StartStation(Station& st, const std::vector<std::string>& args) {
  CoreState& c = st.core;
  Settings& s = st.settings;
  platform::Platform& p = st.platform;

  // 1: the tables are fixed arrays of their sizes, made with the station.
  c.version = kVersion;
  // 2
  p.screen.Cls();
  ProbeDisplay(st);
  // 3
  c.mouse_present = p.mouse.Reset() == -1;
  // 4
  ComputeViewScale(st);
  MakeCursorImage(st);
  // 5
  p.keyboard.Flush();
  for (HourlyCounts& h : st.tables.hourly) h.Blank(1);
  ParseCommandLine(st, args);
  SetDefaults(st);
  LoadOverlayFont(st);
  // 6, 7: only a failure of the configuration file itself calls for the set-up. An error box
  // in any step below is resumed into the next step, not into the main loop: the ports are
  // always opened and the TNC always initialised before the loop runs.
  // The answers of a first start are saved at once, so that the next start does not ask
  // again. A file that is there but could not be read whole is left as it is: the operator
  // replaces it with SETUP-SAVE.
  SetUpSave saved = SetUpSave::kFileKept;
  Resumable([&] {
    st.errors.last_error = 0;
    ReadConfig(st);
    if (st.errors.last_error != 0) {
      const bool no_file = st.errors.last_error == platform::dos_error::kFileNotFound;
      st.errors.last_error = 0;
      NewUserSetup(st, c.version);
      if (no_file) saved = SaveConfig(st) ? SetUpSave::kSaved : SetUpSave::kFailed;
      st.errors.last_error = 0;
    }
  });
  // The window says whose station it is, so that two stations on one desktop are told apart.
  p.screen.SetTitle("VEXA " + std::string(common::TrimRight(OwnCall(st).view())));
  // 8
  c.no_own_position = s.map_lat == 0 && s.map_lon == 0;
  // 9: the map range is the border range.
  Resumable([&] {
    ReadMapList(st);
    st.maps.label_threshold = s.map_range;
  });
  // 10
  if (c.load_backup) {
    st.errors.current_file = s.backup_path + "BACKUP.BK";
    Resumable([&] { LoadBackup(st, "L"); });
    c.map_needs_redraw = true;
  }
  StationLine& own = st.tables.lines[0];
  // 11
  if (s.wx_station != 0) own.Set(38, "No WX data");
  // 12: no position until the GPS has its first fix. The map opens on the configured view all
  // the same (not a blank screen), and follows the first fix when it comes.
  if (On(s.gps_other_port) || s.gps_shares_tnc != 0) {
    own.Set(19, "0000.00");
    own.Set(28, "00000.00");
    c.map_needs_redraw = true;
  }
  if (!c.load_backup) Resumable([&] { SelectAndShowMap(st); });
  // 13: the ports also set the first due times and the home view.
  Resumable([&] { OpenPorts(st); });
  ShowMenuLine(st);
  if (c.new_user)
    ShowStartNotices(st, saved);
  else
    ShowSettingsLine(st);
  Resumable([&] { FlushTnc(st); });  // 14
  // 15
  st.errors.current_file = "COMM";
}

void StartUp(Station& st, const std::vector<std::string>& args) {
  InstallErrorHandler(st);
  try {
    StartStation(st, args);
  } catch (const ResumeMainLoop&) {
    // The operator resumed from the error box: on into the main loop.
  } catch (const platform::QuitRequested&) {
    QuitOnRequest(st, false);
  }
  MainLoop(st);
}

}  // namespace vexa
