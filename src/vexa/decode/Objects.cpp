// Objects heard from other stations and the own objects: the object handler of the intake, the
// adding, saving, editing and uplinking of own objects, and their state dump section.
#include "vexa/decode/Objects.h"

#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/decode/PositionDecoders.h"
#include "vexa/loop/PositionEntry.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

using common::TrimRight;

// Information characters of an object frame (after the ";" is dropped).
constexpr int kNameLength = 9;
constexpr int kMarkAt = 10;        // "*" live, "-" killed (the intake's rewrite of "_")
constexpr int kHemisphereAt = 25;  // the latitude hemisphere
// Blanks behind the rewritten line, so that the owner mark lands at fixed columns.
constexpr int kTailBlanks = 80;
// The owner mark "<" + four characters + ">" at information characters 65-70.
constexpr int kOwnerMarkAt = 65;
constexpr int kOwnerMarkNeeds = 71;
// The first position character after the mark and time stamp.
constexpr int kFirstPositionAt = 9;

// A new or changed own object, and one after an edit.
constexpr int kNewObjectInterval = 8;
constexpr int kEditedInterval = 5;
constexpr float kEditedPosInterval = 5;

constexpr int kPromptFrame = 14;
// Column 10 of a line for UpdateStation: replace the whole tail of the stored line.
constexpr char kWholeTail = '%';

// Stores `line` for the entry named by its columns 1-9 (added when missing) and makes it an own
// object due at once.
int StoreOwnObject(Station& st, const StationLine& line, int interval) {
  const CallKey name(line.Mid(1, 9));
  int index = FindStation(st, name);
  if (index < 0) index = AddStation(st, name);
  st.tables.new_line = line;
  // The whole tail is replaced, so that nothing of the entry's earlier line stays behind the
  // new comment (the entry's own flag in column 10 is kept).
  st.tables.new_line.SetChar(10, kWholeTail);
  st.core.current_station = index;
  UpdateStation(st);
  st.tables.object_interval[static_cast<size_t>(index)] = interval;
  st.tables.object_xmt_time[static_cast<size_t>(index)] = st.platform.clock.Timer();
  return index;
}

}  // namespace

bool HandleObject(Station& st, ObjectForm form) {
  DecodeState& d = st.decode;
  WorkLine& line = d.line;
  const int skip = form == ObjectForm::kSemicolon ? 1 : 0;  // the ";" in front
  const int colon = d.colon;
  if (form == ObjectForm::kOlder) {
    const char hemisphere = line.At(colon + kHemisphereAt);
    if (hemisphere != 'N' && hemisphere != 'S') return false;
  }
  const CallKey name(line.Mid(colon + 1 + skip, kNameLength));
  // An object named like this station would be merged into the own line (entry 0).
  if (name == OwnCall(st)) return false;
  if (skip != 0) line.Erase(colon + 1, 1);

  d.object_frame = true;
  const std::string_view sender = TrimRight(d.source_key.view());
  int index = FindStation(st, name);
  if (index < 0) index = AddStation(st, name);

  // The frame as if the object had sent it: name, a blank, the received header from ">" to
  // the colon, then the information field from the live or killed mark.
  WorkLine rewritten(name.view());
  rewritten.Append(" ");
  rewritten.Append(line.Mid(d.source_len + 1, colon - d.source_len));
  const int new_colon = rewritten.size();
  rewritten.Append(line.Mid(colon + kMarkAt));
  rewritten.AppendBlanks(kTailBlanks);
  if (rewritten.size() > new_colon + kOwnerMarkNeeds) {
    const std::string_view owner = sender.size() > 4 ? sender.substr(sender.size() - 4) : sender;
    std::string mark = "<";
    mark += owner;
    mark += '>';
    // A compressed position grows when it is written out (the older form by 10 characters,
    // today's by 6 and its course and speed, range or altitude); the mark goes that much
    // earlier so that it still ends up at columns 75-80 and is not cut off.
    int growth = 0;
    const char after_stamp = rewritten.At(new_colon + kFirstPositionAt);
    if (after_stamp < '0' || after_stamp > '9') {
      WorkLine written_out = rewritten;
      const bool today_destination = d.destination.view().substr(0, 2) == "AP";
      if (ExpandCompressed(written_out, new_colon, today_destination))
        growth = written_out.size() - rewritten.size();
    }
    const int at = new_colon + kOwnerMarkAt - growth;
    for (size_t i = 0; i < mark.size(); ++i) rewritten.SetChar(at + static_cast<int>(i), mark[i]);
  }
  line = rewritten.view();

  d.source_key = name;
  d.source_len = kNameLength + 1;
  d.destination_gt = kNameLength + 2;
  d.colon = new_colon;
  st.core.current_station = index;
  return true;
}

void InputAddObject(Station& st) {
  if (st.core.current_screen != " MP") return;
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

void StoreStationEdit(Station& st, int index, const StationLine& edited) {
  if (index < 0 || index > st.tables.count) return;
  const float now = st.platform.clock.Timer();
  st.tables.new_line = edited;
  st.core.current_station = index;
  UpdateStation(st);
  st.tables.object_interval[static_cast<size_t>(index)] = kEditedInterval;
  st.tables.object_xmt_time[static_cast<size_t>(index)] = now;
  if (index == 0) {
    st.settings.pos_interval_s = kEditedPosInterval;
    st.radio.next_pos_time = now;
  }
}

void EditStation(Station& st, int index, const PositionText& position) {
  if (index < 0 || index > st.tables.count) return;
  StationLine copy = st.tables.lines[static_cast<size_t>(index)];
  const char table = copy.At(27);
  copy.Set(19, position.view());
  copy.SetChar(27, table);
  std::string confirmed;
  EditPositionLine(st, copy, confirmed);
  if (confirmed != "Y") return;
  copy.SetChar(10, kWholeTail);  // the edited line replaces the whole stored tail
  StoreStationEdit(st, index, copy);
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

std::string DumpObjectSection(const Station& st) {
  const StationTables& t = st.tables;
  std::string body;
  int count = 0;
  for (int i = 1; i <= t.count; ++i) {
    const StationLine& line = t.lines[static_cast<size_t>(i)];
    if (!IsOwnObject(line.At(11))) continue;
    ++count;
    body += std::to_string(i) + ' ' + std::string(line.Mid(1, 11)) + ' ' +
            std::to_string(t.object_interval[static_cast<size_t>(i)]) + ' ' +
            common::NumDigits(t.object_xmt_time[static_cast<size_t>(i)]) + '\n';
  }
  return "OBJECTS " + std::to_string(count) + '\n' + body;
}

}  // namespace vexa
