// Replay of recorded traffic onto the simulated channel.
#include "Replay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace tncsim {
namespace {
// The latest time a replay file may name, in seconds.
constexpr double kMaxSeconds = 1e9;
}  // namespace

// Stops at the first bad line. A returned script has at least one entry, times that never decrease
// and a positive loop length; ReplayPlayer relies on this when it indexes the entries and steps
// through them in order.
std::optional<ReplayScript> LoadReplay(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return std::nullopt;
  }
  ReplayScript script;
  std::string line;
  int number = 0;
  double last_s = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      *error = path + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) return fail("expected a time and a monitor line");
    const std::string first = line.substr(0, blank);
    const std::string rest = line.substr(blank + 1);
    // The LOOP line may stand anywhere in the file, and a later one replaces an earlier one. It
    // leaves last_s alone, so it does not affect a "+S" time after it.
    if (first == "LOOP") {
      char* end = nullptr;
      script.loop_s = std::strtod(rest.c_str(), &end);
      if (end == rest.c_str() || !std::isfinite(script.loop_s) || script.loop_s <= 0 ||
          script.loop_s > kMaxSeconds)
        return fail("bad loop length");
      continue;
    }
    const bool relative = first[0] == '+';
    char* end = nullptr;
    const double t = std::strtod(first.c_str() + (relative ? 1 : 0), &end);
    // strtod also accepts "inf" and "nan", and a NaN would slip through the range comparisons,
    // hence the isfinite test.
    if (*end != '\0' || !std::isfinite(t) || t < 0 || t > kMaxSeconds)
      return fail("bad time '" + first + "'");
    // After an entry at 12.5, "+4" gives 16.5. The sum needs its own limit check, since both parts
    // can be in range while the sum is not.
    const double at = relative ? last_s + t : t;
    if (at > kMaxSeconds) return fail("time '" + first + "' is too far ahead");
    if (at < last_s) return fail("times must not go backwards");
    if (!ParseMonitorLine(rest)) return fail("not a monitor line: " + rest);
    script.entries.push_back({at, rest});
    last_s = at;
  }
  if (script.entries.empty()) {
    *error = path + ": no traffic in the file";
    return std::nullopt;
  }
  if (script.loop_s <= 0) script.loop_s = last_s + 30;
  // A loop shorter than its traffic would start the next pass before the last line was due. With
  // LOOP 10 and a last entry at 40, the length becomes 40.
  if (script.loop_s < last_s) script.loop_s = last_s;
  return script;
}

std::string ExpandTokens(const std::string& line, long long utc_s) {
  if (line.find("{{") == std::string::npos) return line;
  const std::time_t t = static_cast<std::time_t>(utc_s);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char dhm[40], hms[40], dmy[40];
  std::snprintf(dhm, sizeof dhm, "%02d%02d%02d", tm.tm_mday, tm.tm_hour, tm.tm_min);
  std::snprintf(hms, sizeof hms, "%02d%02d%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  // tm_mon counts from 0 and tm_year from 1900, so the year 2003 is stored as 103 and printed as
  // 03.
  std::snprintf(dmy, sizeof dmy, "%02d%02d%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
  std::string out = line;
  for (const auto& [token, value] :
       {std::pair<std::string, std::string>{"{{DHM}}", dhm}, {"{{HMS}}", hms}, {"{{DMY}}", dmy}}) {
    for (size_t at = out.find(token); at != std::string::npos; at = out.find(token, at))
      out.replace(at, token.size(), value);
  }
  // Done after the time tokens, because the checksum must cover the digits that replaced them.
  const std::string cs = "{{CS}}";
  for (size_t at = out.find(cs); at != std::string::npos; at = out.find(cs, at)) {
    // Searches backwards for the nearest "$". For "$AB*{{CS}}" the sum is 0x41 ^ 0x42 = 0x03,
    // written "03"; without a "$" it stays 0 and gives "00".
    const size_t dollar = out.rfind('$', at);
    unsigned sum = 0;
    if (dollar != std::string::npos)
      for (size_t i = dollar + 1; i < at && out[i] != '*'; ++i)
        sum ^= static_cast<unsigned char>(out[i]);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", sum & 0xFF);
    out.replace(at, cs.size(), hex);
  }
  return out;
}

double ReplayPlayer::TimeOf(size_t index, long loop) const {
  // Worked out from the start each time, so rounding errors do not build up over many loops. With
  // a loop of 100 s, speed 4 and an entry at 20 s, pass 2 plays it (200 + 20) / 4 = 55 s after the
  // start.
  return start_s_ +
         (static_cast<double>(loop) * script_.loop_s + script_.entries[index].at_s) / speed_;
}

std::vector<std::string> ReplayPlayer::Due(double now_s) {
  std::vector<std::string> out;
  // A late call returns all the lines missed, across loop ends if need be. In a single replay the
  // wrap below raises loop_count_, NextDue then gives 1e18, and the loop ends.
  while (NextDue() <= now_s) {
    out.push_back(script_.entries[next_].line);
    if (++next_ == script_.entries.size()) {
      next_ = 0;
      ++loop_count_;
    }
  }
  return out;
}

double ReplayPlayer::NextDue() const {
  if (!loop_ && loop_count_ > 0) return 1e18;
  return TimeOf(next_, loop_count_);
}

}  // namespace tncsim
