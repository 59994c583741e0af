// The position decoders: plain and compressed reports, Mic-E frames and grid squares. Each
// works on the received line in place and leaves the new StationLine in the intake's result.
#pragma once

#include <array>
#include <string_view>

#include "common/FixedText.h"
#include "vexa/core/Positions.h"
#include "vexa/tables/Decoded.h"
#include "vexa/tables/Records.h"
#include "vexa/tables/WorkLine.h"

namespace vexa {

struct Station;

// ---- Plain reports ("!", "=", "@", "/", "*", "-") ------------------------------------------

// Finds, time-stamps, expands (compressed form) and validates the position of the
// information field after `colon`, for the station `out.index`. A valid report becomes
// `out.station` (CallKey, a blank, the type and the information field from its second
// character), with the tag "Pos:" and `out.position` raised; the result is then true. A
// report that is not a position leaves `out` and the stored position alone (the intake keeps
// it as status text).
bool DecodePlainPosition(Station& st, WorkLine& line, int colon, const CallKey& key, Decoded& out);

// ---- Compressed forms (CompressedPosition.cpp) --------------------------------------------

// True when `block` begins with today's compressed form: symbol table, four latitude and four
// longitude base-91 digits, symbol code, two data bytes and the type byte (13 characters).
bool IsCompressedBlock(std::string_view block);
// Expands the compressed position at information character 9 (after type and time stamp) into
// the plain layout: today's form when the 13 characters there are one (with its course/speed,
// range or altitude as the data extension), else the older three-digit form. The older form
// carries "$" where today's has its third longitude digit; a block with "$" there is read as
// today's form only when `today_destination` (the frame went to an "AP..." destination). False
// when the digits are not base 91.
bool ExpandCompressed(WorkLine& line, int colon, bool today_destination);

// ---- Mic-E --------------------------------------------------------------------------------

// The Mic-E kinds, by the code of the first information character.
struct MicEKind {
  char code;             // 96, 39, 29 or 28
  std::string_view tag;  // "Mic-E", "Old-E", "Mic-b", "Old-b"
  bool table_in_info;    // the symbol table is information character 9 (else "/")
};
// The kind of a first information character; nullptr when it is none of the four.
const MicEKind* FindMicEKind(char first_info_char);

// What the Mic-E decoder returns: the telemetry status text ("T#MIC,..."), or nothing.
struct MicEStatus {
  std::array<char, 25> text{};
  int length = 0;
  std::string_view view() const { return {text.data(), static_cast<size_t>(length)}; }
};

// Rewrites a Mic-E frame (destination `destination6`, information field after `colon`) into
// the time-stamped form "/" + ZuluStamp + position + symbols + course/speed + comment, which
// the plain decoder then stores. An alarm message (priority, emergency) names the sender
// (`found.index`) as `found.alarm`.
MicEStatus DecodeMicE(Station& st, WorkLine& line, std::string_view destination6, int colon,
                      Decoded& found);

// ---- Grid squares -------------------------------------------------------------------------

struct GridSquare {
  common::FixedText<8> locator{"[JJ55LL]"};  // the bracketed locator text as read
  PositionText position;                     // blank when the locator is invalid
  bool valid = false;
  int precision = 0;  // 8 for a 6-character locator, 128 for a 4-character one
  common::FixedText<80> comment;
};

// Decodes the locator text that starts after position `start` of `line` for the station
// `key` (whose call spreads stations of one square apart).
GridSquare parseGdSq(Station& st, std::string_view line, int start, const CallKey& key);

// The grid-square forms of the information field after `colon` ("[" or "]" first, the
// "]" + symbol + "[" form, and the locator in the destination in the Space and Mscatter
// formats). A valid locator becomes `out.station`, with the tag "GdSq" and `out.position`.
bool DecodeGridSquare(Station& st, WorkLine& line, int colon, int destination_gt,
                      const CallKey& key, Decoded& out);

}  // namespace vexa
