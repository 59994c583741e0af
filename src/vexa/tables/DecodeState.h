// State of the frame intake: the line being decoded with its header fields,
// the values kept from one line to the next, and the ring of received lines the VIEW screen
// shows. Everything is a fixed buffer: nothing is allocated per frame.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "vexa/tables/Records.h"
#include "vexa/tables/WorkLine.h"

namespace vexa {

// The ring of the last 13 received lines (slots 0 to 12), written before each line is decoded.
struct ViewBuffer {
  static constexpr int kSlots = 13;
  static constexpr int kWidth = 160;  // a decodable line is at most 150 characters

  std::array<std::array<char, kWidth>, kSlots> text{};
  std::array<uint8_t, kSlots> length{};
  int next = 0;  // the slot written next, which holds the oldest line

  void Store(std::string_view line) {
    const size_t n = line.size() < kWidth ? line.size() : kWidth;
    line.copy(text[static_cast<size_t>(next)].data(), n);
    length[static_cast<size_t>(next)] = static_cast<uint8_t>(n);
    next = next == kSlots - 1 ? 0 : next + 1;
  }
  std::string_view Line(int slot) const {
    return {text[static_cast<size_t>(slot)].data(), length[static_cast<size_t>(slot)]};
  }
};

// A query this station answered: who asked, which kind, and when (TIMER).
struct AnsweredQuery {
  CallKey querier;
  int kind = -1;
  float time = 0;
};

// AcceptFlag values.
inline constexpr int kAcceptNone = 0;
inline constexpr int kAcceptDecode = 1;
inline constexpr int kAcceptMicE = 99;

struct DecodeState {
  // ---- The line being decoded (changed in place; every later step sees the change) --------
  WorkLine line;

  // Header fields of the line (positions count from 1 in `line`).
  int accept_flag = kAcceptNone;
  CallKey source_key;      // the source call, blank-padded
  int source_len = 0;      // characters before the first ">" from position 4 on
  int colon = 0;           // the colon that starts the information field
  int destination_gt = 0;  // the ">" before the destination
  CallKey destination;     // the current destination (read by other parts)

  // The first 1, 2, 4 and 6 characters of the information field, taken after the header.
  std::array<char, 6> type_text{};
  int type_len = 0;
  std::string_view Type(int n) const {
    return {type_text.data(), static_cast<size_t>(n < type_len ? n : type_len)};
  }

  // Per line.
  bool killed = false;        // the "_" kill mark was seen (and replaced by "-")
  int kill_at = 0;            // information character that held it (10 or 11)
  bool object_frame = false;  // the object handler took the frame: no status text
  bool line_shown = false;    // the line went to the bottom row: its tag follows there
  int view_row = 0;           // VIEW mode: the row the line was printed on (0 none)

  // ---- Kept between lines -------------------------------------------------------------------
  bool loop_guard = false;          // once on, stays on for the rest of the run
  float dfjr_bearing = -1;          // last bearing of the dfJr unit on the TNC port
  float dfjr_changed_time = 0;      // TIMER of its last change
  bool ping_alerted = false;        // a "Ping! "/"?CQ?" alert was sounded ...
  float ping_alert_time = 0;        // ... at this TIMER
  float own_heard_time = 0;         // TIMER the own frame was last heard back
  float space_digi_heard_time = 0;  // TIMER the space digipeater was last heard (Autospace)
  // The queries answered in the last minute, so that the same one is answered once a minute
  // at most (the oldest slot is taken for a new one).
  std::array<AnsweredQuery, 16> answered_queries{};

  ViewBuffer view;
};

}  // namespace vexa
