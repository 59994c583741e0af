// Messages, bulletins, radiograms and the traffic page: what the intake, the transmissions,
// the key dispatcher and the state dump call.
#pragma once

#include <string>
#include <string_view>

#include "vexa/tables/Records.h"
#include "vexa/tables/WorkLine.h"

namespace vexa {

struct Station;

// ---- Receiving (MessageReceive.cpp) --------------------------------------------------------

// The message handler. `colon` stands just before the 9-character addressee (the header's
// colon, or the leading ":" of the newer form, which the handler recognises by it differing
// from st.decode.colon); `source` is the sender. Messages to this station or its groups are
// stored and acknowledged, acknowledgements matched, bulletins stored, other traffic captured.
// The result tag `tag` becomes "Msg:", or the duplicate's note.
void MessageHandler(Station& st, const WorkLine& line, int colon, const CallKey& source,
                    std::string& tag);

// An acknowledgement `number` from `sender`: marks the first pending line to it "*ACK* " and
// makes the next line to it due at once.
void AckReceived(Station& st, const CallKey& sender, std::string_view number);

// ---- Sending (MessageSend.cpp) -------------------------------------------------------------

// The sender: mode "" (all), "M" (messages only) or "B" (bulletins only). Sends every due line
// that is the oldest unacknowledged one to its addressee and advances its retry schedule.
void MessageSender(Station& st, std::string_view mode);
// TransmitCheck's call: runs the sender when the next message time has passed or the
// immediate mark (an XMT menu entry) is set.
void SendMessagesWhenDue(Station& st);
// Midnight: outgoing lines 1 to 10 become due their retry interval after midnight.
void ResetMessageTimesAtMidnight(Station& st);

// Stores an own line: kind (3) + addressee (9) + ":" + text (67 at most, 4 blanks added to a
// line shorter than 20) + "{" + number; due at once with the first retry interval. False when
// the table is full.
std::string FormatOutgoing(std::string_view kind, std::string_view addressee, std::string_view text,
                           std::string_view number);
bool AddOutgoing(Station& st, std::string_view kind, std::string_view addressee,
                 std::string_view text, std::string_view number);
// Removes outgoing line `index` (1..S); later lines move up with their times.
void EraseOutgoing(Station& st, int index);
// The automatic clean-up: the first acknowledged line or line to "LOG" is erased. True when
// one was.
bool EraseFirstDone(Station& st);

// ---- Operator commands (MessageCompose.cpp) ------------------------------------------------

// Compose ("S" and F2): the clean-up, the addressee (default or typed, "/XX" for a path kind),
// the text (a single digit copies that outgoing line), the store and the sender.
// `to` (a status list's row action) is the default addressee before all others.
void ComposeMessage(Station& st, std::string_view to = {});
// "E": asks for an outgoing line number and erases it.
void EraseMessageCommand(Station& st);
// "K": on the messages page (any page in display mode 2) and not locked, the oldest received
// line is deleted; the messages page is shown in every case.
void KillOldestMessage(Station& st);
// The oldest received line is deleted; the later ones move up.
void DeleteOldestMessage(Station& st);

// ---- Pages (MessagePages.cpp) --------------------------------------------------------------

// The messages page "READ" ("R"): help text, then the outgoing and received lines.
void MessagesPage(Station& st);
// The traffic page "TRAF" ("T"): the 40 traffic lines, oldest first.
void TrafficPage(Station& st);
// "N": the NTS view of the bulletins (on "BLTN") or of the received messages (on "READ");
// elsewhere the bulletins page while a new bulletin waits, else the messages page.
void NewTrafficPage(Station& st);
// Empties the traffic ring (the FILE menu's "Zero").
void ZeroTraffic(Station& st);

// ---- Bulletins (Bulletins.cpp) -------------------------------------------------------------

// Stores a bulletin from `sender` to `addressee` ("BLN" + identifier [+ group]) whose text
// (from after the colon behind the addressee) is `text`.
void BulletinStore(Station& st, const CallKey& sender, std::string_view addressee,
                   std::string_view text);
// The bulletins page "BLTN" ("B"); showing it clears the new-bulletin flag.
void BulletinsPage(Station& st);
// Alt-E on the bulletins page: all bulletins erased and the page shown again.
void EraseBulletins(Station& st);

// ---- Radiograms (Nts.cpp) ------------------------------------------------------------------

enum class NtsSource { kBulletins, kReceived };
// The NTS view "NTS": the radiogram form filled from the bulletins or received messages.
void NtsView(Station& st, NtsSource source);
// Alt-N: composes a radiogram as a run of outgoing lines to one addressee.
void NtsComposer(Station& st);
// The words of a text: a word starts at a non-blank after a blank or at the start.
int CountWords(std::string_view text);

// ---- State dump (MessageDump.cpp) ----------------------------------------------------------

// OUTGOING, OUTTIMES, RECEIVED, DUPLICATES, TRAFFIC and BULLETINS sections.
std::string DumpMessagingSections(const Station& st);

// ---- Helpers shared by the files -----------------------------------------------------------

// The message page help text and the texts other parts show.
inline constexpr std::string_view kBufferFull = " *** MESSAGE buffer full!   ";
inline constexpr std::string_view kEraseWhichLine =
    "Enter which OUTGOING line number to Erase [or ENTER to cancel]";
inline constexpr std::string_view kAckedMark = "*ACK* ";

// The addressee of an outgoing line (characters 4-12) and whether it is acknowledged.
std::string_view OutgoingAddressee(const std::string& line);
bool IsAcknowledged(const std::string& line);
// A line cut before its "{" when the "{" lies in its last 6 characters.
std::string_view CutNumber(std::string_view line);

}  // namespace vexa
