// What the intake found in one received line: the station it is about, the record a report
// made for it, the result tag and what the frame asks of the station. The intake fills it and
// ApplyDecoded carries it out; one is kept for a whole batch of lines and cleared per line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/Text.h"
#include "vexa/tables/Records.h"

namespace vexa {

// How far the line went through the intake, which decides the effects that close it.
enum class LineReach {
  kStopped,     // left before the bottom row got its tag (the loop guard, a connect)
  kTagged,      // ended at the header or as another device's line: only the tag is shown
  kDispatched,  // its information field was decoded: header kept, tag and weather shown
};

// What the frame asks of the station beyond its table entry.
enum class FrameAction {
  kNone,          // nothing more
  kTerminal,      // a station connected to this one: the operator talks to it
  kQuery,         // a query to this station: the answer goes out
  kWeatherQuery,  // a weather query to a weather station: its report goes out soon
  kCqAlert,       // "Ping! " or "?CQ?": the CQ alert sounds
  kMessage,       // a message or bulletin: stored, acknowledged, announced
  kReport,        // went through the report decoders: a status text, the telemetry screen
};

struct Decoded {
  // Four characters ("Pos:", "Msg:", "Add:" ...), five for the Mic-E kinds, or the duplicate
  // message note; "Hrd:" until a step names the line otherwise.
  std::string tag = "Hrd:";
  void SetTag(std::string_view text) { common::AssignText(tag, text); }

  // The station the line is about: 0 the own station, -1 none.
  int index = -1;
  // A position report: `station` holds the record UpdateStation merges into entry `index`.
  bool position = false;
  StationLine station;
  // A station an alarm (a Mic-E priority or emergency, a weather report at a limit) flags "A"
  // and makes the alert station; -1 none.
  int alarm = -1;
  // A new telemetry text of a Mic-E frame ("T#MIC,..."), for the chronological list.
  std::array<char, 25> telemetry{};
  int telemetry_length = 0;
  std::string_view Telemetry() const {
    return {telemetry.data(), static_cast<size_t>(telemetry_length)};
  }

  LineReach reach = LineReach::kStopped;
  FrameAction action = FrameAction::kNone;
  int message_colon = 0;      // kMessage: the colon before the addressee
  bool status_text = false;   // kReport: the frame is kept as the source's status text
  std::string_view terminal;  // kTerminal: the connect line (valid until the next line is read)

  void Clear() {
    SetTag("Hrd:");
    index = -1;
    position = false;
    station = StationLine();
    alarm = -1;
    telemetry_length = 0;
    reach = LineReach::kStopped;
    action = FrameAction::kNone;
    message_colon = 0;
    status_text = false;
    terminal = {};
  }
};

}  // namespace vexa
