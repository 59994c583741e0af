// Queries: bringing the own transmissions forward for a general or directed query, the answers
// sent at once (stations heard direct, a station heard, the path of the querier), and the own
// query prompt.
#include "vexa/messaging/Queries.h"

#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Random.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/radio/Route.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

using common::TrimRight;

enum class QueryKind { kAll, kPosition, kMessages, kObjects, kStatus, kDirects, kHeard, kTrace };

// Characters 4-6 of the query word of a directed query.
struct KindCode {
  std::string_view code;
  QueryKind kind;
};
constexpr KindCode kKinds[] = {
    {"XAP", QueryKind::kPosition}, {"XAM", QueryKind::kMessages}, {"XAO", QueryKind::kObjects},
    {"XAS", QueryKind::kStatus},   {"XAD", QueryKind::kDirects},  {"XAH", QueryKind::kHeard},
    {"XAT", QueryKind::kTrace},
};

QueryKind KindOf(std::string_view code) {
  for (const KindCode& k : kKinds)
    if (k.code == code) return k.kind;
  return QueryKind::kAll;
}

// The default radius and the area of a general query, in miles.
constexpr double kWholeWorld = 8192;
// Radii below these (VHF, HF) are answered without the random delay.
constexpr double kNearRadius = 8;
constexpr double kNearRadiusHf = 64;
constexpr double kMilesPerDegree = 70;
constexpr float kBaseDelayS = 5;
constexpr float kRandomDelayS = 60;
constexpr float kStatusAfterPosS = 4;
constexpr float kObjectSpacingS = 2;

// Answers to "D" are cut to this length; calls of the list are at most 8 characters.
constexpr size_t kDirectsLength = 62;
constexpr int kListedCallLength = 8;
constexpr int kHeardCounts = 12;

bool IsObjectType(char type) {
  return type == '*' || type == '-' || IsOwnObject(type);
}

int FindEntry(const Station& st, const CallKey& key) {
  for (int i = 0; i <= st.tables.count; ++i)
    if (st.tables.lines[static_cast<size_t>(i)].Mid(1, 9) == key.view()) return i;
  return -1;
}

// "D": the stations heard direct. Objects get a header too when their frame was heard direct,
// but they are not stations and are left out.
void AnswerDirects(Station& st, const CallKey& querier) {
  std::string text(querier.view());
  text += ":Dir= ";
  for (int i = 1; i <= st.tables.count; ++i) {
    const HeaderLine& header = st.tables.headers[static_cast<size_t>(i)];
    if (header.At(1) != '*' || IsObjectType(st.tables.lines[static_cast<size_t>(i)].At(11)))
      continue;
    std::string_view call = header.Mid(2);
    call = call.substr(0, call.find('>')).substr(0, kListedCallLength);
    text += call;
    text += ' ';
  }
  SendPacket(st, PacketType::kAnswer, std::string_view(text).substr(0, kDirectsLength));
}

// "H" + " " + call: every station whose key begins with the call, as an object, and its counts
// of the last 12 hours.
void AnswerHeard(Station& st, const WorkLine& line, int colon, const CallKey& querier) {
  const std::string_view call = TrimRight(line.Mid(colon + 18, 9));
  // A query without a call would match every station: that flood is not sent.
  if (call.empty()) return;
  for (int i = 1; i <= st.tables.count; ++i) {
    const StationLine station = st.tables.lines[static_cast<size_t>(i)];
    if (station.Mid(1, static_cast<int>(call.size())) != call) continue;
    // The time stamp goes with the position: without it no receiver takes the frame as the
    // object it is meant to be.
    std::string object(station.Mid(1, 9));
    object += '*';
    object += station.Mid(12);
    SendPacket(st, PacketType::kAnswer, object);
    std::string heard(querier.view());
    heard += ":Hrd ";
    heard += call;
    heard += ' ';
    heard += st.tables.hourly[static_cast<size_t>(i)].Mid(1, kHeardCounts);
    SendPacket(st, PacketType::kAnswer, heard);
  }
}

// "T": the path of the query itself. The querier's stored header is that of its previous
// frame until the intake stores this one, so the header is taken from the line.
void AnswerTrace(Station& st, const WorkLine& line, const CallKey& querier) {
  const int index = FindEntry(st, querier);
  HeaderLine header = index >= 0 ? st.tables.headers[static_cast<size_t>(index)] : HeaderLine();
  const int header_colon = line.Find(':', 7);
  if (header_colon > 0) {
    const FrameRoute route = ReadRoute(line.Left(header_colon));
    header.Blank(2);
    header.Set(2, route.kept.view());
    if (route.heard_direct()) header.SetChar(1, '*');
  }
  std::string text = ":";
  text += querier.view();
  text += ":PATH= ";
  text += TrimRight(header.view());
  SendPacket(st, PacketType::kAnswer, text);
}

// Inside the area of a general query; `near` is set when its radius is small.
bool InsideArea(Station& st, const WorkLine& line, int colon, bool& near) {
  const PositionReading own = ReadPosition(st.tables.lines[0]);
  double lat = own.lat;
  double lon = own.lon;
  double radius = kWholeWorld;
  if (line.size() > colon + 19) {
    lat = common::Val(line.Mid(colon + 7, 6));
    lon = -common::Val(line.Mid(colon + 14, 7));  // sent east positive
    radius = common::Val(line.Mid(colon + 22, 4));
  }
  near = (On(st.settings.hf_mode) ? kNearRadiusHf : kNearRadius) > radius;
  // Kept as the network expects it: the longitude window is the radius times the cosine of
  // the map centre latitude, not divided by it.
  const double c = st.view.scale.c;
  return std::fabs(own.lat - lat) < radius / kMilesPerDegree &&
         std::fabs(own.lon - lon) < radius * c / kMilesPerDegree;
}

// Whether the query of `kind` from `querier` is to be answered now: the same query from the
// same station is answered once a minute at most, so that a station asking again and again
// cannot fill the shared channel with answers.
bool FirstInAMinute(Station& st, const CallKey& querier, QueryKind kind, float now) {
  constexpr float kQuietS = 60;
  auto& answered = st.decode.answered_queries;
  AnsweredQuery* slot = &answered[0];
  for (AnsweredQuery& a : answered) {
    if (a.kind == static_cast<int>(kind) && a.querier == querier) {
      // The absolute difference, so that midnight ends the quiet minute.
      if (std::fabs(now - a.time) < kQuietS) return false;
      slot = &a;
      break;
    }
    if (a.kind < 0 || std::fabs(now - a.time) > std::fabs(now - slot->time)) slot = &a;
    if (a.kind < 0) break;
  }
  *slot = AnsweredQuery{querier, static_cast<int>(kind), now};
  return true;
}

void BringForward(Station& st, QueryKind kind, float now, float delay) {
  const bool all = kind == QueryKind::kAll;
  if (all || kind == QueryKind::kPosition) st.radio.next_pos_time = now + delay;
  if (all || kind == QueryKind::kStatus) st.radio.next_status_time = now + delay + kStatusAfterPosS;
  delay += kStatusAfterPosS;
  if (all || kind == QueryKind::kObjects) {
    StationTables& t = st.tables;
    for (int i = 1; i <= t.count; ++i) {
      if (!IsOwnObject(t.lines[static_cast<size_t>(i)].At(11))) continue;
      float& due = t.object_xmt_time[static_cast<size_t>(i)];
      if (due > now + delay) due = now + delay;
      delay += kObjectSpacingS;
    }
  }
  if (all || kind == QueryKind::kMessages) {
    // Every outgoing line due later is made due at its line number + now + delay.
    MessageState& m = st.messaging;
    for (int i = 1; i <= m.out_count && i < kMessageSlots; ++i) {
      float& due = m.next_send[static_cast<size_t>(i)];
      if (due > now + delay) due = static_cast<float>(i) + now + delay;
    }
  }
}

}  // namespace

void RespondToQuery(Station& st, const WorkLine& line, int colon, const CallKey& querier,
                    bool general) {
  st.errors.marker = "Query";
  const float now = st.platform.clock.Timer();
  ShowResultBox(st, kBoxQuery);
  CountHeard(st, kQueryRow);

  const QueryKind kind = general ? QueryKind::kAll : KindOf(line.Mid(colon + 14, 3));
  if (kind == QueryKind::kDirects || kind == QueryKind::kHeard || kind == QueryKind::kTrace) {
    if (!FirstInAMinute(st, querier, kind, now)) return;
  }
  switch (kind) {
    case QueryKind::kDirects:
      AnswerDirects(st, querier);
      return;
    case QueryKind::kHeard:
      AnswerHeard(st, line, colon, querier);
      return;
    case QueryKind::kTrace:
      AnswerTrace(st, line, querier);
      return;
    default:
      break;
  }

  const float band = On(st.settings.hf_mode) ? 2 : 1;
  float delay = kBaseDelayS * band;
  if (general) {
    bool near = false;
    if (!InsideArea(st, line, colon, near) || !FirstInAMinute(st, querier, kind, now)) return;
    if (!near) delay += std::floor(Rnd(st) * kRandomDelayS * band);
  } else if (!FirstInAMinute(st, querier, kind, now)) {
    return;
  }
  BringForward(st, kind, now, delay);
}

std::string GeneralQueryText(double lat, double lon_west, double radius) {
  // The fields stand at fixed places only when the latitude's number text has 6 characters
  // (" 38.97"); a shorter one moves the rest, as receivers have always read it.
  std::string text(kQueryWord);
  text += '?';
  text += common::NumText(lat).substr(0, 6);
  text += ',';
  text += (common::NumText(-lon_west) + "  ").substr(0, 7);
  text += ',';
  text += common::NumText(radius);
  return text;
}

void XmtQuery(Station& st) {
  const bool hf = On(st.settings.hf_mode);
  const float default_radius = hf ? 4096 : 64;
  std::string answer;
  float value = default_radius;
  PromptLine(st, answer, value,
             "Enter Query radius in miles (" + common::NumText(default_radius) + ") or Callsign");
  // Enter asks the default radius; Esc asks nothing.
  if (st.core.prompt_cancelled) return;
  CountHeard(st, kQueryRow);

  std::string text;
  const double length = static_cast<double>(answer.size());
  if (answer.empty() || value >= 10 * (length - 1)) {
    if (st.settings.unproto_path.find("GATE") != std::string::npos) {
      common::ShowInFrame(st.platform.screen, st.core.rows - 1, 1, platform::Screen::kColumns,
                          " No general query through a GATE path", st.settings.text_fg, 14);
      return;
    }
    const double radius = answer.empty() ? default_radius : value;
    text = GeneralQueryText(st.view.cursor_lat, st.view.cursor_lon, radius);
  } else {
    const CallKey call(answer);
    const std::string key =
        MenuKey(st, "Query for: All, Directs, Heard-other, Msgs, Objects, Posit, Status, Trace");
    std::string word(kQueryWord);
    if (key == "A") {
      word += '?';
    } else if (key == "P" || key == "M" || key == "O" || key == "S" || key == "D" || key == "T") {
      word += key;
    } else if (key == "H") {
      std::string other;
      float unused = 0;
      PromptLine(
          st, other, unused,
          "Enter station or object to query " + std::string(TrimRight(call.view())) + " for");
      if (other.empty()) return;
      word += "H ";
      word += other;
    } else {
      return;
    }
    text = std::string(call.view()) + ":" + word;
  }
  st.settings.query_text = text;
  st.core.pending_query = true;
}

}  // namespace vexa
