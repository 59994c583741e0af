// State of the messaging subsystem: the outgoing and received message lines, the traffic ring
// of messages overheard between other stations, the sorted bulletin table and the counters
// kept between frames. Every table is a fixed array reserved once; indices count from 1.
#pragma once

#include <array>
#include <string>

#include "common/FixedText.h"

namespace vexa {

// Outgoing and received lines: slots 0..40, 1..count in use.
inline constexpr int kMessageSlots = 41;
inline constexpr int kMaxOutgoing = 40;
inline constexpr int kMaxReceived = 40;
// A received message is accepted only while received + outgoing stay at most this.
inline constexpr int kMessageRoom = 39;
// New own messages are refused while outgoing + received exceed this.
inline constexpr int kOwnMessageRoom = 21;
// The traffic ring: slots 1..40, the head is the newest (0 while empty).
inline constexpr int kTrafficSlots = 41;
inline constexpr int kTrafficLines = 40;
// The bulletin table: entries 1..40 and the work slot 41.
inline constexpr int kBulletinSlots = 42;
inline constexpr int kMaxBulletins = 40;
inline constexpr int kBulletinWorkSlot = 41;

// A new outgoing line is due at once and retried first after this many seconds.
inline constexpr float kFirstRetryS = 8;

using TrafficLine = common::FixedText<80>;
using BulletinLine = common::FixedText<86>;

struct MessageState {
  MessageState() {
    for (std::string& s : outgoing) s.reserve(96);
    for (std::string& s : received) s.reserve(96);
    last_ack.reserve(32);
    work.reserve(160);
    answer.reserve(160);
  }

  // Outgoing lines: kind (3), addressee (9), ":" (or "*ACK* " once acknowledged), the text,
  // "{" and the message number. Beside each its next send time (seconds of the day) and its
  // retry interval (seconds).
  std::array<std::string, kMessageSlots> outgoing{};
  std::array<float, kMessageSlots> next_send{};
  std::array<float, kMessageSlots> retry_interval{};
  int out_count = 0;  // S

  // Received lines: sender CallKey + ":" + text (group messages prefixed by the group and
  // ":"), with the number of duplicates heard of each.
  std::array<std::string, kMessageSlots> received{};
  std::array<float, kMessageSlots> duplicates{};
  int in_count = 0;  // T

  // The one-digit number of the next own line (0..9); restarts at 0 with a typed addressee.
  int number_counter = 0;
  // The last acknowledgement sent (":" + sender + ":ack" + number) and whether it answered a
  // duplicate; XMT-LastACK sends it again.
  std::string last_ack;
  bool last_ack_duplicate = false;
  // TIMER when the sender should run next (lowered to the earliest line due).
  float next_msg_time = 0;

  // Messages between other stations: sender>addressee (11) + the text from the colon.
  std::array<TrafficLine, kTrafficSlots> traffic{};
  int traffic_head = 0;

  // Bulletins: key (12) + ":" + text, kept in ascending order; slot 41 is the work slot.
  std::array<BulletinLine, kBulletinSlots> bulletins{};
  int bulletin_count = 0;  // B
  bool qst_sounded = false;
  float qst_time = 0;  // TIMER of the last "QST"

  // The running number of the own radiograms (two digits in their message numbers).
  int radiogram_number = 0;

  // Work texts reused for every frame, so that receiving a message allocates nothing.
  std::string work;
  std::string answer;
};

}  // namespace vexa
