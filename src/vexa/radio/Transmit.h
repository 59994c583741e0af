// Own transmissions: the one send routine every frame goes through, the decaying schedules, the
// digipeater path chosen before each frame, and the periodic reports.
#pragma once

#include <string_view>

namespace vexa {

struct Station;

// What a SendPacket call checks and copies.
enum class PacketType {
  kPlain = 1,    // no path check, no second-port copy (CQ, re-sent ack, pending query)
  kChecked = 2,  // path check and second-port copy (position, status, objects, messages)
  kAnswer = 3,   // second-port copy without path check (answers to queries)
};

// Sends one information field through the TNC in converse mode (trailing blanks removed) and
// notes the time of the last transmission.
void SendPacket(Station& st, PacketType type, std::string_view text);

// Advances a decaying schedule in place: the interval grows by about `factor` (with a random
// part) up to `cap_multiple` times the ceiling of the path, and `next_due` becomes TIMER plus
// the new interval.
void ScheduleNext(Station& st, float& interval, float factor, float cap_multiple, bool cap,
                  float& next_due);

// Run before every own frame: with `draw` a path is drawn from the normal and alternate paths;
// the TNC's UNPROTO is switched only when the chosen path differs from the one it holds.
void ChoosePath(Station& st, bool draw);

// The periodic reports; each checks its own due time unless the immediate mark is set.
void SendStatus(Station& st);
void SendPosition(Station& st);
void SendObjects(Station& st);
void SendObject(Station& st, int index);

// The housekeeping's timed transmissions.
void TransmitCheck(Station& st);

}  // namespace vexa
