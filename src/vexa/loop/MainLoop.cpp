// The main loop, the housekeeping and the GPS read cycle.
#include "vexa/loop/MainLoop.h"

#include <exception>
#include <new>

#include "common/Text.h"
#include "platform/DosFileSystem.h"
#include "platform/RunControl.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Random.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/core/TimeStamps.h"
#include "vexa/decode/Intake.h"
#include "vexa/df/Df.h"
#include "vexa/gps/Gps.h"
#include "vexa/loop/KeyDispatch.h"
#include "vexa/loop/Menus.h"
#include "vexa/loop/TimedTransmissions.h"
#include "vexa/maps/MapMouse.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/state/Backup.h"
#include "vexa/stations/ChannelLoad.h"
#include "vexa/stations/CompanionFiles.h"
#include "vexa/stations/StationOutputs.h"
#include "vexa/stations/StationTable.h"
#include "vexa/weather/Weather.h"

namespace vexa {
namespace {

constexpr float kFadeResetS = 7200;
constexpr float kStandardFadeMin = 120;
constexpr float kScreenSaverS = 300;
constexpr float kChannelSampleS = 15;
constexpr int kGpsCycleMinWaiting = 40;
constexpr int kGpsFlushAbove = 500;
constexpr int kGpsFlushBlock = 250;
constexpr int kDeviceFlushAbove = 160;

bool Davis(const Settings& s) {
  return s.wx_station == -4 || s.wx_station == -5;
}

// Step 8: the weather station or DF unit on the second port.
void PollWeatherOrDf(Station& st, const LoopPorts& ports) {
  Settings& s = st.settings;
  CoreState& c = st.core;
  if (s.wx_station != 0 || s.df_unit != 0) {
    if (ports.second == nullptr) return;
    platform::SerialPort& port = *ports.second;
    const int waiting = port.Waiting();
    if (waiting > kDeviceFlushAbove) {
      port.Read(waiting);
      return;
    }
    const int minimum = s.df_unit != 0 ? 1 : 14;
    if (TimerSince(st.platform.clock.Timer(), c.last_wx_df_read) > s.dev_refresh &&
        !On(s.gps_off) && (waiting > minimum || Davis(s))) {
      const float since = TimerSince(st.platform.clock.Timer(), c.last_wx_df_read);
      c.last_wx_df_read = st.platform.clock.Timer();
      StationLine work = st.tables.lines[0];
      // The reader fills the work line: the weather station, or the DF unit.
      if (s.wx_station != 0)
        ReadWeatherStation(st, port, work);
      else
        ReadDFUnit(st, work, since, port);
      c.current_station = 0;
      UpdateStation(st, 0, work);
      if (s.wx_station != 0) ShowStationWeather(st, 0);
    }
    return;
  }
  // The DF unit sharing the TNC port holds DSR low while it has a reading.
  if (s.df_on_tnc == 55 && ports.tnc != nullptr) {
    if ((ModemStatus(st) & kMsrDsr) == 0) {
      TncPause(st, 4);
      StationLine work = st.tables.lines[0];
      const float since = TimerSince(st.platform.clock.Timer(), c.last_wx_df_read);
      c.last_wx_df_read = st.platform.clock.Timer();
      ReadDFUnit(st, work, since, *ports.tnc);
      st.df.dfsp_pending = true;
      c.current_station = 0;
      UpdateStation(st, 0, work);
    } else if (st.df.dfsp_pending) {
      st.df.dfsp_pending = false;
      c.last_device_read = 0;
    }
  }
}

}  // namespace

void GpsReadCycle(Station& st, platform::SerialPort& port) {
  CoreState& c = st.core;
  platform::Clock& clock = st.platform.clock;
  ShowMessageBox(st, "Getting NMEA fix... ", 10);
  while (port.Waiting() > kGpsFlushAbove) port.Read(kGpsFlushBlock);
  c.gps_cycle_done = false;
  ClearNmeaState(st);
  c.gps_cycle_start = clock.Timer();
  while (TimerSince(clock.Timer(), c.gps_cycle_start) <= kGpsCycleS && !c.gps_cycle_done &&
         port.Waiting() >= kGpsCycleMinWaiting) {
    std::optional<std::string> line = ReadPortLine(st, port);
    if (!line) break;
    if (!line->empty() && static_cast<unsigned char>((*line)[0]) < ' ') line->erase(0, 1);
    c.current_station = 0;
    Decoded sentence;
    sentence.index = 0;
    sentence.station = st.tables.lines[0];
    const bool fix = ParseNmea(st, *line, 0, OwnCall(st), sentence);
    // A fix held for its VTG goes on once the VTG came; an RMC fix at once.
    ApplyReleasedPositions(st);
    if (fix) {
      c.current_station = 0;
      UpdateStation(st, 0, sentence.station);
    }
  }
  Housekeeping(st);
}

void HourlyTick(Station& st) {
  AgeHourlyCounts(st);
  CancelStaleBeam(st);
  StampMessageRing(st);
}

void Housekeeping(Station& st) {
  CoreState& c = st.core;
  Settings& s = st.settings;
  StationTables& t = st.tables;
  platform::Clock& clock = st.platform.clock;
  platform::Screen& screen = st.platform.screen;

  float now = clock.Timer();
  c.next_housekeeping = now + Rnd(st);  // 1
  UpdateTimeStamps(st);                 // 2
  Randomize(st, now);
  // 3: the net-minimize ends after a plain 400 seconds.
  if (c.net_minimize_time != 0 && TimerSince(now, c.net_minimize_time) > kNetMinimizeS) {
    c.net_minimize_time = 0;
    s.xmt = kOn;
  }
  if (TimerSince(now, c.last_tnc_line) > 9) ClearNmeaState(st);  // 4
  // 5
  if (!s.backup_path.empty() && TimerSince(now, c.last_autosave) > s.autosave_period) {
    c.last_autosave = now;
    st.errors.current_file = s.backup_path + "VEXA.DAT";
  }
  // 6: net control sends the marked stations ("*" in column 11) in turn. Kept: a step whose
  // index lies past the last marked station sends nothing; the next one starts again at 1.
  if (c.netcon && TimerSince(now, c.netcon_last_step) > c.netcon_period_s) {
    if (++c.netcon_index > t.count) c.netcon_index = 1;
    for (int i = c.netcon_index; i <= t.count; ++i) {
      if (t.lines[static_cast<size_t>(i)].At(11) != '*') continue;
      c.netcon_index = i;
      SendObjectNow(st, i);
      break;
    }
    c.netcon_last_step = now;
  }
  if (HourChanged(st)) HourlyTick(st);  // 7
  CheckPortLinks(st);                   // lost links are opened again
  // 8
  if (t.alert >= 0) {
    Beep(st, 14);
    if (c.alert_shown != t.alert) {
      c.alert_shown = t.alert;
      c.current_station = t.alert;
      // ShowStationLine(st, t.alert) — stations (the list refresh).
    }
  } else {
    c.alert_shown = -1;
  }
  // 9
  now = clock.Timer();
  if (On(s.scrn_savr) && TimerSince(now, c.last_key_time) > kScreenSaverS) {
    screen.Cls();
    screen.SetColor(s.text_fg);
    screen.Print("ScrnSaved...");
  }
  TransmitCheck(st);   // 10
  ShowCountdowns(st);  // 11; the Timesync notice; the mode box.
  ShowTimesyncNotice(st);
  ShowModeBox(st);
  // 12
  if (t.proximity_radius > 0) {
    const double radius = t.proximity_radius * st.view.scale.s * 1.37;
    if (radius < 30000 && !c.doz) {
      const ScreenPoint own = Project(st, t.own_lat, t.own_lon);
      screen.Circle(own.x, own.y, radius, 12, screen.DefaultAspect());
    }
  }
  c.band_factor = On(s.hf_mode) ? 2 : 1;  // 13
  ResendStep(st);                         // 14
  // 15
  if (t.chrono_full) {
    t.chrono_full = false;
    SaveTrafficLog(st, false);
  }
  // 16
  now = clock.Timer();
  if (TimerSince(now, c.last_channel_sample) > kChannelSampleS) {
    c.last_channel_sample = now;
    TakeChannelSample(st);
  }
  // 17
  if (s.fade_minutes != kStandardFadeMin && TimerSince(now, c.fade_changed_time) > kFadeResetS)
    s.fade_minutes = kStandardFadeMin;
  SpecialFormatStep(st);  // 18
}

void MainLoopPass(Station& st, const LoopPorts& given) {
  CoreState& c = st.core;
  Settings& s = st.settings;
  platform::Clock& clock = st.platform.clock;
  // The housekeeping closes a lost port and opens it again, and a command may reopen one too:
  // a port taken from the station is looked up again after each step that may do so, never
  // used after it may have been freed.
  const bool station_tnc = given.tnc != nullptr && given.tnc == st.radio.tnc_port.get();
  const bool station_second = given.second != nullptr && given.second == st.radio.second_port.get();
  LoopPorts ports = given;
  const auto look_up = [&] {
    if (station_tnc) ports.tnc = st.radio.tnc_port.get();
    if (station_second) ports.second = st.radio.second_port.get();
  };

  st.errors.last_error = 0;  // 1
  // 2
  if (TimerSince(clock.Timer(), c.next_housekeeping) > kHousekeepingGapS) {
    Housekeeping(st);
    look_up();
  }
  // 3: the absolute difference, so that a position held just before midnight is not kept
  // for a day.
  if (c.held_position_time != 0 && TimerSince(clock.Timer(), c.held_position_time) > 2.3f)
    ApplyHeldPosition(st);
  // 4: also the frames kept during a command exchange, and lines left in the receive buffer
  // (from a port that may be gone by now).
  if (On(s.tnc_port_in_use) && s.first_port_device == "TNC" &&
      ((ports.tnc != nullptr && ports.tnc->Waiting() > 5) || TncLinesKept(st))) {
    ReceiveFrames(st);
    look_up();
  }
  // 5: the mouse may give the key of this pass; "c" asks for the pointer back at the centre.
  c.mouse_key.clear();
  if (c.mouse_present) {
    c.mouse_key = MapMouse(st, st.platform.mouse.Query());
    if (c.mouse_key == "c") {
      st.platform.mouse.SetPosition(320, c.cy);
      c.mouse_key.clear();
    }
  }
  KeyDispatch(st);  // 6: the mouse's key, else one from the keyboard
  look_up();
  // 7
  bool cycle = false;
  if (On(s.gps_other_port) && !On(s.gps_off)) {
    if (ports.second != nullptr && ports.second->Waiting() > kGpsCycleMinWaiting &&
        TimerSince(clock.Timer(), c.last_device_read) > s.dev_refresh)
      cycle = true;
    else if (c.current_screen == ScreenShown::kSatellites)
      SatelliteView(st, 2);
  } else if (s.gps_shares_tnc != 0 && On(s.hsp) && !On(s.gps_off)) {
    HspTimer(st);
  }
  if (cycle) {
    GpsReadCycle(st, *ports.second);
    look_up();
  }
  PollWeatherOrDf(st, ports);  // 8
  // 9
  if (On(s.klynas) && TimerSince(clock.Timer(), c.last_device_read) > s.dev_refresh) {
    WriteStreetsFile(st);
    c.last_device_read = clock.Timer();
  }
  clock.Idle();  // 10
}

void MainLoop(Station& st) {
  for (;;) {
    int failure = 0;
    try {
      // The ports are looked up on every pass: SETUP-TNC may open them again. The end asked
      // for from outside is honoured between passes.
      for (;;) {
        if (QuitAsked(st)) QuitOnRequest(st, true);
        MainLoopPass(st, LoopPorts{st.radio.tnc_port.get(), st.radio.second_port.get()});
      }
    } catch (const ResumeMainLoop&) {
    } catch (const platform::QuitRequested&) {
      // A wait or a prompt was left for it: the next round ends the station.
    } catch (const std::bad_alloc&) {
      failure = platform::dos_error::kOutOfMemory;
    } catch (const std::exception&) {
      failure = kInternalError;
    }
    // The error box is opened outside the handler of the failure, so that its resume unwinds
    // to here like any other.
    if (failure != 0) {
      try {
        st.errors.Raise(failure);
      } catch (const ResumeMainLoop&) {
      }
    }
  }
}

}  // namespace vexa
