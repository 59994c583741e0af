// Objects heard from other stations: the object handler of the intake; and the state dump
// section of the own objects.
#include "vexa/decode/Objects.h"

#include <string>

#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/decode/PositionDecoders.h"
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

}  // namespace

bool HandleObject(Station& st, ObjectForm form, Decoded& out) {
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
  if (index < 0) {
    index = AddStation(st, name);
    MarkAdded(out.tag);
  }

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
  out.index = index;
  return true;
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
