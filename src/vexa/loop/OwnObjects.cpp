// The operator's own objects.
#include "vexa/loop/OwnObjects.h"

#include <string>

#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Screens.h"
#include "vexa/loop/PositionEntry.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

using common::TrimRight;

// A new or changed own object is sent at once, then on the schedule of this interval.
constexpr int kNewObjectInterval = 8;

constexpr int kPromptFrame = 14;
// Column 10 of a line for UpdateStation: replace the whole tail of the stored line.
constexpr char kWholeTail = '%';

// Stores `line` for the entry named by its columns 1-9 (added when missing) and makes it an own
// object due at once.
int StoreOwnObject(Station& st, const StationLine& line, int interval) {
  const CallKey name(line.Mid(1, 9));
  int index = FindStation(st, name);
  if (index < 0) index = AddStation(st, name);
  StationLine object = line;
  // The whole tail is replaced, so that nothing of the entry's earlier line stays behind the
  // new comment (the entry's own flag in column 10 is kept).
  object.SetChar(10, kWholeTail);
  st.core.current_station = index;
  UpdateStation(st, index, object);
  st.tables.object_interval[static_cast<size_t>(index)] = interval;
  st.tables.object_xmt_time[static_cast<size_t>(index)] = st.platform.clock.Timer();
  return index;
}

}  // namespace

void InputAddObject(Station& st) {
  if (!OnMap(st)) return;
  PositionText position = CursorPositionText(st);
  EnterPosition(st, position);
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value, "Enter callsign or object name to add");
  if (answer.empty()) return;
  const CallKey name(st.core.prompt_text);
  if (name == OwnCall(st)) {
    ShowPromptNotice(st, " The own call cannot name an object", kPromptFrame);
    return;
  }
  StationLine line(name.view());
  line.Set(10, " +");
  line.Set(12, std::string_view(st.core.zulu_stamp).substr(0, 7));
  line.Set(19, position.view());
  line.Set(37, "/object");
  std::string confirmed;
  EditPositionLine(st, line, confirmed);
  if (confirmed != "Y") return;
  StoreOwnObject(st, line, kNewObjectInterval);
}

void SaveOwnPosition(Station& st, bool uplink) {
  const StationLine own = st.tables.lines[0];
  std::string_view call = TrimRight(own.Mid(1, 9));
  call = call.substr(0, call.find('-'));
  const std::string_view stem = call.size() > 3 ? call.substr(call.size() - 3) : call;

  // The next number whose name is free, so that a saved position is never overwritten.
  CallKey name;
  for (int tries = 0; tries < 1000; ++tries) {
    ++st.objects.saved_position_number;
    name = std::string(stem) + std::to_string(st.objects.saved_position_number);
    int found = -1;
    for (int i = 0; i <= st.tables.count; ++i)
      if (st.tables.lines[static_cast<size_t>(i)].Mid(1, 9) == name.view()) found = i;
    if (found < 0) break;
  }

  StationLine line(name.view());
  line.Set(10, uplink ? " +" : " *");
  line.Set(12, own.Mid(12));
  // The saved point stands still. Only a course/speed field holds a speed; a plain comment
  // stays as it is.
  if (line.At(41) == '/') line.Set(42, "000");
  StoreOwnObject(st, line, kNewObjectInterval);
}

void UplinkObject(Station& st, int index) {
  if (index < 1 || index > st.tables.count) return;
  StationLine& line = st.tables.lines[static_cast<size_t>(index)];
  if (line.At(11) == '+') {
    line.SetChar(11, '*');
    return;
  }
  line.SetChar(11, '+');
  if (On(st.settings.uplnks)) {
    st.tables.object_interval[static_cast<size_t>(index)] = kNewObjectInterval;
    st.tables.object_xmt_time[static_cast<size_t>(index)] = st.platform.clock.Timer();
  }
}

}  // namespace vexa
