// The TNC's initialisation at start (and after changes of band or format), the reading of its
// UNPROTO path, and its restoration at quit.
#include <cmath>
#include <string>

#include "common/FixedText.h"
#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/Keys.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"

namespace vexa {
namespace {

constexpr int kTncFile = 3;

// The initialisation file by TNC type; any other type gets the TNC-2 file.
struct InitFile {
  float tnc_type = 0;
  const char* name = "";
};
constexpr InitFile kInitFiles[] = {
    {-1, "initAEA.tnc"},  // AEA
    {3, "initKAN.TNC"},   // Kantronics
    {9, "initPICO.tnc"},  // dual PicoPacket
};
constexpr const char* kDefaultInitFile = "initTAPR.TNC";
constexpr const char* kRestoreFile = "SYSTEM\\RESTORE.TNC";

bool IsAea(const Settings& s) {
  return s.tnc_type == -1;
}
bool DualPort(const Settings& s) {
  return s.dual_band == 1 || s.dual_band == 2;
}

using common::Upper;

// Sends every line of a TNC file that does not begin with "*", each completed by
// TncPause 0.05 (by its CR alone when not `paced`); `echo` shows each on the bottom row. A
// missing file raises its error (the handler names it) and sends nothing.
void SendTncFile(Station& st, const std::string& dos_path, bool echo, bool paced = true) {
  common::DosFiles& files = st.files;
  if (!files.Open(kTncFile, dos_path, common::FileMode::kInput)) return;
  platform::Screen& screen = st.platform.screen;
  while (!files.Eof(kTncFile)) {
    const std::string line = files.LineInput(kTncFile);
    if (!line.empty() && line[0] == '*') continue;
    SendTnc(st, line);
    if (paced)
      TncPause(st, 0.05f);
    else
      SendTnc(st, "\r");
    if (echo) {
      screen.ClearRows(st.core.rows, st.core.rows);
      screen.PutText(st.core.rows, 1, line, st.settings.text_fg);
    }
  }
  files.Close(kTncFile);
}

void PrintLines(Station& st, std::initializer_list<std::string_view> lines) {
  platform::Screen& screen = st.platform.screen;
  screen.SetColor(st.settings.text_fg);
  for (std::string_view l : lines) screen.PrintLine(l);
}

}  // namespace

std::string MaidenheadLocator(double lat, double lon_west) {
  const double east = 180 - lon_west;  // degrees east of the antimeridian
  const auto letter = [](char base, double v) {
    return static_cast<char>(base + static_cast<int>(std::floor(v)));
  };
  std::string out;
  out += letter('A', east / 20);
  out += letter('A', (lat + 90) / 10);
  out += letter('0', std::fmod(east, 20) / 2);
  out += letter('0', lat - 10 * std::floor(lat / 10));
  out += letter('a', std::fmod(east, 2) * 12);
  out += letter('a', (lat - std::floor(lat)) * 24);
  return out;
}

std::string BuildUnprotoCmd(Station& st) {
  const Settings& s = st.settings;
  // The destination tells other stations the version; from a year ending in 8 or 9 it carries
  // the version number (kept: the original keyed this to the last digit of the year).
  const std::string date = st.platform.clock.DateText();
  std::string cmd = date.size() >= 10 && date[9] > '7' ? std::string("UN VEX") + kVersion
                                                       : std::string("UN VEXA");
  if (On(s.special)) cmd = "UN SPCL";
  if (!s.altnet.empty()) cmd = "UN " + s.altnet;
  if (On(s.mscatter) || On(s.space) || On(s.grid_in_to)) {
    // The own locator, or the map centre's while there is no own position.
    const PositionReading own = ReadPosition(st.tables.lines[0]);
    const bool none = own.lat == 0 && own.lon == 0;
    cmd = "UN " + MaidenheadLocator(none ? s.map_lat : own.lat, none ? s.map_lon : own.lon);
  }
  // "UN GAME" for the packet game would win here; the game has no switch in this station.
  return cmd;
}

void InitTnc(Station& st, bool full) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  if (s.master_ziplan == -1) return;  // "ZipLan": there is no TNC
  ShowMessageBox(st, "* Initializing TNC *", 14);
  r.unproto_cmd = BuildUnprotoCmd(st);
  SendTnc(st, std::string(3, platform::kCtrlC));
  TncPause(st, 1.1f);
  if (full) {
    const char* name = kDefaultInitFile;
    for (const InitFile& f : kInitFiles)
      if (s.tnc_type == f.tnc_type) name = f.name;
    // A file that cannot be read raises the error box; resuming from it goes on with the rest
    // of the set-up, so that the TNC still gets its call, path and converse mode.
    try {
      SendTncFile(st, std::string("SYSTEM\\") + name, true);
    } catch (const ResumeMainLoop&) {
    }
  }
  // 5 to 10, each completed by TncPause 0.05.
  TncCommand(st, r.unproto_cmd + r.tnc_path);
  TncCommand(st, "MYCALL " + std::string(common::TrimRight(OwnCall(st).view())));
  if (On(s.hf_mode)) {
    if (s.dual_band == 1) {
      TncCommand(st, "~a");
    } else if (s.dual_band == 2) {
      TncCommand(st, "|0");
    } else if (IsAea(s)) {
      TncCommand(st, "HBAUD 300");
      TncCommand(st, "VHF off");
    }
    TncCommand(st, "MAX 1");
    TncCommand(st, "AX25 off");
  } else {
    if (DualPort(s)) TncCommand(st, "|A");
    if (s.dual_band != 2 && IsAea(s)) {
      TncCommand(st, "HBAUD 1200");
      TncCommand(st, "VHF on");
    }
  }
  if (On(s.mscatter)) TncCommand(st, "FULL ON");
  const std::string alias = DualPort(s)     ? s.hf_alias + "/" + s.vhf_alias
                            : On(s.hf_mode) ? s.hf_alias
                                            : s.vhf_alias;
  TncCommand(st, "MYA " + alias);
  TncCommand(st, "conv");
  // The TNC's answers go; the frames it printed meanwhile are kept for the receive loop.
  SweepTnc(st);
  ShowMessageBox(st, "", 12);
  r.last_xmt_time = st.platform.clock.Timer() - 3.5f;
  ShowMenuLine(st);
}

std::string ReadTncPath(Station& st) {
  // The flush empties the receive buffer too, all but the frames in it.
  FlushTnc(st);
  TncCommand(st, "UN ");
  std::string answer = ReadTncReply(st);
  // The first line is often the echo of the command.
  if (answer.size() < 8) answer = ReadTncReply(st);
  // A TNC that does not answer at all tells nothing: the path stays what it was, rather than
  // being lost (and saved so with the configuration).
  if (answer.empty()) return st.settings.unproto_path;
  const size_t via = Upper(answer).find("VIA", 6);
  std::string path;
  // "VIA" must begin at character 13 to 21; the path starts with the blank before it.
  if (via != std::string::npos && via + 1 >= 13 && via + 1 <= 21) path = answer.substr(via - 1);
  st.settings.unproto_path = path;
  return path;
}

void RestoreTnc(Station& st, std::string_view quit_key) {
  Settings& s = st.settings;
  platform::Screen& screen = st.platform.screen;
  // The pauses give a TNC time for each command; with none to restore ("ZipLan", no port, a
  // link gone for good) nothing waits for them, and only the CR that ends a command is sent.
  const bool tnc = s.master_ziplan != -1 && st.radio.tnc_port && !st.radio.tnc_port->Lost();
  auto pause = [&](float t) {
    if (tnc)
      TncPause(st, t);
    else if (t == 0.05f)
      SendTnc(st, "\r");
  };
  SendTnc(st, std::string(1, platform::kCtrlC));
  pause(0.1f);
  screen.Cls();
  PrintLines(st,
             {" All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD",
              " command.  To also save a Track History and Beacon log, you must give a name",
              " other than BACKUP or do a FILE-SAVE before you Quit, so that unique BK, LOG",
              " and HST files are saved.   Default filenames include  date/time as follows:",
              "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST",
              " VEXA will enable your TNC BText, with your position every 30 minutes (180)..."});
  // The beacon period in minutes; most TNCs count it in units of 10 seconds.
  float period = 30;
  const int next_row = screen.cursor_row() + 1;
  if (quit_key == "Q") {
    std::string answer;
    PromptLine(st, answer, period, "To SILENCE your BText, enter 0.  Or enter a new value [30]");
  }
  if (!(s.tnc_type == 3 || s.dual_band == 1)) period *= 6;
  SendTnc(st, "B E" + common::PrintedNum(period));
  pause(0.05f);
  if (!On(s.hf_mode) && s.unproto_path.find("GATE") != std::string::npos) {
    SendTnc(st, "UN VEXA VIA RELAY");
    pause(0.05f);
  }
  screen.Locate(next_row, 1);
  PrintLines(st, {"Wait while using RESTORE.TNC to restore TNC parameters..."});
  if (st.platform.fs.Resolve(kRestoreFile).exists)
    SendTncFile(st, kRestoreFile, false, tnc);
  else
    // Four rows above the bottom, clear of the explanation above and the save below.
    screen.PutText(st.core.rows - 4, 1, std::string("File ") + kRestoreFile + " not found!...",
                   s.text_fg);
  SendTnc(st, IsAea(s) ? "ALFD ON\r\n" : "AUTOLF ON\r\n");
  const int first = screen.cursor_row();
  PrintLines(st,
             {" VEXA  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
              " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ",
              " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ",
              " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. "});
  common::FrameText(screen, first, 1, platform::Screen::kColumns, 12, 4);
  RestoreBiosTable(st);
  // The TNC has its own settings now and stays in command mode: nothing more is typed to it.
  // The frames it printed meanwhile are kept for the intake before the backup is saved.
  SweepTnc(st);
  st.radio.tnc_restored = true;
}

}  // namespace vexa
