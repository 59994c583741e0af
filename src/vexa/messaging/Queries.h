// Queries: the responder to general and directed queries, and the own query of the XMT menu.
#pragma once

#include <string>

#include "vexa/tables/Records.h"
#include "vexa/tables/WorkLine.h"

namespace vexa {

struct Station;

// The query word; a directed query is this + one kind letter, a general query this + "?".
inline constexpr std::string_view kQueryWord = "?VEXA";

// Answers a query in `line`, whose information field follows `colon`, from the station
// `querier`.
// - general (`general` true, "?VEXA?"): the position, status, objects and messages are brought
//   forward after a random delay, when this station lies in the query's area (latitude from
//   information character 7, longitude east positive from 14, radius in miles from 22);
// - directed (from the message handler, `colon` placed so that information characters 1-9 are
//   the addressee, 10 the ":" and 11 on the query word): the kind is information characters
//   14-16, "XA" + P (position), M (messages), O (objects), S (status) brought forward after 5
//   seconds (10 on HF); D, H (with a call from character 18) and T are answered at once.
// Either way the query is counted in the query row of the hourly counts.
void RespondToQuery(Station& st, const WorkLine& line, int colon, const CallKey& querier,
                    bool general);

// The text of a general query for an area (latitude north positive, longitude west positive,
// radius in miles).
std::string GeneralQueryText(double lat, double lon_west, double radius);

// XMT-Query: "Enter Query radius in miles (64) or Callsign" (4096 on HF). A radius (or an empty
// answer) makes a general query around the map cursor, refused with a gateway in the path; a
// callsign asks "Query for: ..." and makes a directed query. The text becomes the pending query
// (st.settings.query_text, st.core.pending_query), which the countdown display sends.
void XmtQuery(Station& st);

}  // namespace vexa
