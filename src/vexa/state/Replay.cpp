// The replay loop and its keys. While it runs the main loop does not: nothing is read from the
// ports, decoded or sent.
#include "vexa/state/Replay.h"

#include <functional>
#include <optional>
#include <vector>

#include "common/Fields.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/DosFileSystem.h"
#include "platform/Keys.h"
#include "vexa/Station.h"
#include "vexa/core/Files.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/gps/Gps.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/Overlays.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/state/Backup.h"
#include "vexa/state/BackupNames.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {
namespace {

using common::StartsWith;

// ReplayFile prints one entry a row from row 1, so these eight entries put the file listing at row
// 9. An added or removed entry moves the listing with it.
constexpr const char* kReplayHelp[] = {
    "History files are saved when you do a FILES-SAVE,  or automatically  when 100",
    "posit's have been logged and LOG is ON.  .HST filenames include the day, hour",
    "and minute when saved.  Join files together with an editor if needed.",
    "",
    "You may REPLAY backup files from the  BAKS  directory by adding the extension",
    ".BK or raw NMEA text files by adding .DOS.   Otherwise .HST is assumed.",
    "",
    "",
};

// The size test has to come first: for a text shorter than the tail the subtraction would wrap and
// substr would throw.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The next record of the source, or nothing at its end.
using RecordSource = std::function<std::optional<std::string>()>;

void ShowMapForReplay(Station& st) {
  if (!ShowMapAgain(st)) RedrawView(st);
  st.core.current_screen = ScreenShown::kMap;
}

// The error is cleared first, so that a file-not-found left by an earlier step is not taken for
// this redraw's. The flag is only set here; RunReplay clears it at the start of a run.
void RedrawForReplay(Station& st) {
  st.errors.last_error = 0;
  RedrawView(st);
  if (st.errors.last_error == platform::dos_error::kFileNotFound)
    st.saved.replay.map_missing = true;
}

// Draws one record and takes its key. False when the key ends the replay.
bool ShowRecord(Station& st, const std::string& record) {
  ReplayState& r = st.saved.replay;
  platform::Screen& screen = st.platform.screen;
  const int rows = st.core.rows;
  const StationLine line(record);
  const PositionReading pos = ReadPosition(line);
  // A filter of one character still selects records in RunReplay, but the map follows a station
  // only from two characters on.
  if (r.filter.size() >= 2) {
    double lat = 0, lon = 0;
    if (AutoTrackCentre(st.settings.map_lat, st.settings.map_lon, st.settings.map_range, pos.lat,
                        pos.lon, lat, lon)) {
      st.settings.map_lat = static_cast<float>(lat);
      st.settings.map_lon = static_cast<float>(lon);
      RedrawForReplay(st);
      // The empty key changes no setting; the call only puts back the banner and command line
      // after the redraw.
      ReplayKeys(st, "");
    }
  }
  // Shown after a redraw of the view, which would cover it.
  screen.PutText(rows, 1, common::PadTo(std::string_view(record).substr(0, 79), 80),
                 st.settings.text_fg);
  // DrawStation takes a table index, not a record, so the record is lent to the scratch entry.
  st.tables.lines[kScratchIndex] = line;
  DrawStation(st, kScratchIndex, false, 1);

  platform::Keyboard& keyboard = st.platform.keyboard;
  // The keyboard is polled, not waited on: without a key the replay goes on at its own pace.
  if (keyboard.KeyWaiting()) {
    const std::string key = common::Upper(keyboard.ReadKey());
    if (!key.empty()) {
      // The view keys centre on the cursor: it stands on the record.
      st.view.cursor_lat = pos.lat;
      st.view.cursor_lon = pos.lon;
      if (platform::IsExtKey(key)) {
        // Cleared so that a file-not-found seen below comes from this key's redraw. MapKey is
        // tried only when PageOrZoom did not take the key.
        st.errors.last_error = 0;
        if (PageOrZoom(st, key) || MapKey(st, key)) {
          if (st.errors.last_error == platform::dos_error::kFileNotFound) r.map_missing = true;
          ReplayKeys(st, "");
        }
      } else {
        ReplayKeys(st, key);
      }
      // Space, D and Q mean nothing to ReplayKeys, which has already run for them; they are acted
      // on here. Letters work in either case because the key was put in upper case.
      if (key == " ") {
        RedrawForReplay(st);
        ReplayKeys(st, "");
      }
      if (key == "D") st.symbols.dot_mode = !st.symbols.dot_mode;
      if (key == "Q") return false;
    }
  }
  // This wait also paces a paused replay, which comes through here again and again with the same
  // record. Records the filter rejects never reach it and pass without delay.
  st.platform.clock.Wait(r.delay_s);
  return true;
}

// The loop shared by file and memory replays. It pulls records from `next` until that returns
// nothing or ShowRecord returns false on Q. The settings it changes for the run are handled here,
// so callers only choose the source.
void RunReplay(Station& st, const RecordSource& next) {
  ReplayState& r = st.saved.replay;
  platform::Screen& screen = st.platform.screen;
  std::string filter;
  float unused = 0;
  PromptLine(st, filter, unused, kAutotrackPrompt);
  // Upper case on both sides: the loop compares it with the start of the upper-cased record. An
  // empty filter matches every record.
  r.filter = common::Upper(filter);
  r.map_missing = false;
  ShowMapForReplay(st);
  r.running = true;
  r.memory_index = 0;
  r.delay_s = 0.4f;
  r.pause = false;
  ReplayKeys(st, "");

  // Dead reckoning would move the replayed symbols away from where they were.
  const int dr = st.settings.dr;
  // The user's setting is kept in `dr` and put back after the loop, which each exit reaches.
  st.settings.dr = kOff;
  std::string record;
  bool have_record = false;
  while (r.running) {
    if (r.map_missing) screen.PutText(st.core.rows - 10, 40, "MAP not FOUND!", st.settings.text_fg);
    // While paused the source is not asked, so no record is skipped and `record` keeps the one on
    // show.
    if (r.pause) {
      screen.PutText(1, 51, kReplayPaused, st.settings.text_fg);
    } else {
      std::optional<std::string> got = next();
      if (!got) break;
      // Old-layout records are brought to the present one before they are filtered or drawn: with
      // a "." at offset 29, seven characters go from offset 10 and the "." lands at offset 22.
      record = FromOldLayout(*got);
      have_record = true;
    }
    if (!have_record) break;
    // A paused replay keeps showing its record, so that its keys are still read.
    if (r.pause || StartsWith(common::Upper(record), r.filter)) {
      if (!ShowRecord(st, record)) r.running = false;
    }
  }
  r.running = false;
  const int row = st.core.rows - 1;
  screen.ClearRows(row, row);
  CursorToCentre(st);
  st.settings.dr = dr;
  st.symbols.dot_mode = false;
}

}  // namespace

// Expects an upper-case key. One that matches nothing, "" included, falls through to the display
// part, which callers use to restore the banner after a redraw.
void ReplayKeys(Station& st, const std::string& key) {
  ReplayState& r = st.saved.replay;
  if (key == "C") {
    st.view.features.calls = !st.view.features.calls;
  } else if (key == "F") {
    r.delay_s = 0.1f;
  } else if (key == "M") {
    r.delay_s = 0.4f;
  } else if (key == "S") {
    r.delay_s = 1.6f;
  } else if (key == "P") {
    r.pause = !r.pause;
  } else if (key == "G") {
    ChartGrids(st);
  }
  platform::Screen& screen = st.platform.screen;
  // The pause notice uses this same place, so RunReplay writes it anew on each paused round.
  screen.PutText(1, 51, kReplayBanner, st.settings.text_fg);
  screen.Box(404, screen.RowTop(1), screen.width() - 1, screen.RowTop(2) - 1, 11);
  const int row = st.core.rows - 1;
  screen.ClearRows(row, row);
  screen.PutText(row, 1, kReplayCommands, st.settings.text_fg);
  common::FrameText(screen, row, 1, platform::Screen::kColumns, 14);
}

void ReplayTracks(Station& st) {
  st.saved.replay.from_memory = true;
  RunReplay(st, [&st]() -> std::optional<std::string> {
    ReplayState& r = st.saved.replay;
    // Stepped before use: RunReplay resets the index to 0, and entries count from 1. With three
    // tracks the calls give 1, 2, 3 and then nothing at 4.
    ++r.memory_index;
    if (r.memory_index > st.tables.track_count || r.memory_index >= kTrackSlots) return {};
    return std::string(st.tables.tracks[r.memory_index].Trimmed());
  });
}

bool ReplayFile(Station& st) {
  platform::Screen& screen = st.platform.screen;
  ReplayState& r = st.saved.replay;
  if (st.core.second_page && screen.page_count() > 1) screen.SetPages(0, 0);
  screen.Cls();
  int row = 1;
  for (const char* line : kReplayHelp) screen.PutText(row++, 1, line, st.settings.text_fg);
  ListFileNames(st, "HSTS\\*.*", row);

  std::string answer;
  float unused = 0;
  PromptLine(st, answer, unused, "Enter Track File, or .BK or .DOS [" + r.last_name + "]");
  // ENTER alone takes the name shown in brackets; whichever name is used becomes the next default.
  if (answer.empty()) answer = r.last_name;
  r.last_name = answer;
  std::string_view dir = "HSTS", ext = "HST";
  r.kind = ReplayKind::kHistory;
  // The ending picks directory, extension and record kind together: "TEST.BK" becomes
  // "BAKS\TEST.BK" and is read as a backup.
  if (EndsWith(answer, "BK")) {
    dir = "BAKS", ext = "BK";
    r.kind = ReplayKind::kBackup;
  } else if (EndsWith(answer, "DOS")) {
    // A bare name goes to the root of the drive.
    dir = "", ext = "DOS";
    r.kind = ReplayKind::kNmea;
  }
  st.errors.current_file = FixFileName(answer, dir, ext);
  // Nothing to replay: the notice, then the map instead of the listing.
  const auto refuse = [&st](std::string_view notice) {
    ShowPromptNoticeAndWait(st, notice);
    if (!ShowMapAgain(st)) RedrawView(st);
  };
  if (st.commands.nmea_log_open) {
    refuse("Close NMEA LOG first.");
    return false;
  }
  const std::optional<std::string> text = st.files.ReadWhole(st.errors.current_file);
  if (!text) {
    refuse("FILE ERROR!");
    return false;
  }
  std::vector<std::string> lines = common::SplitRecordLines(*text);
  size_t at = 0;
  if (r.kind == ReplayKind::kBackup) {
    // The replay begins with the station records.
    while (at < lines.size() && !StartsWith(lines[at], "p,")) ++at;
  }
  r.from_memory = false;
  // Kept outside the source function, so that one reader takes the lines of the whole file in
  // order.
  NmeaReplayReader nmea;
  // The captured references stay valid because RunReplay returns only when the replay is over.
  RunReplay(st, [&st, &lines, &at, &nmea]() -> std::optional<std::string> {
    ReplayState& rs = st.saved.replay;
    if (at < lines.size()) {
      std::string line = std::move(lines[at++]);
      if (rs.kind == ReplayKind::kBackup) {
        // WriteBackupText puts the station records in one unbroken run, so the first other line
        // ends the replay. The two characters cut below are the "p," prefix.
        if (!StartsWith(line, "p,")) return {};
        return line.substr(2);
      }
      if (rs.kind == ReplayKind::kNmea) return nmea.Convert(st, line);
      return line;
    }
    return {};
  });
  return true;
}

}  // namespace vexa
