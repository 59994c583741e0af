// The passcode, the login line and the q construct of the relay server stand-in.
#include "Login.h"

#include <cctype>
#include <vector>

namespace relaysim {
namespace {

// Interprets the text lines of relay clients: it recognises a login, works out the passcode of a
// call and adds the q construct to a frame's path. ParseLogin splits a line with Words and checks
// the call; Login::verified later compares the code with LoginPasscode. No state is kept between
// calls. The words are views into the line, which must outlive them.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Only blanks separate words, and a run of blanks yields no empty word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at < line.size();) {
    const size_t blank = line.find(' ', at);
    const size_t end = blank == std::string_view::npos ? line.size() : blank;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// A login call: letters and digits, an SSID after "-", at most 9 characters.
bool ValidCall(std::string_view call) {
  // The test for an empty call comes first, as front() and back() need a character. "N0CALL-10"
  // has exactly 9 and passes.
  if (call.empty() || call.size() > 9 || call.front() == '-' || call.back() == '-') return false;
  for (const char c : call)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

bool IsQConstruct(std::string_view hop) {
  return hop.size() == 3 && hop[0] == 'q' && hop[1] == 'A' &&
         std::isalpha(static_cast<unsigned char>(hop[2]));
}

}  // namespace

int LoginPasscode(std::string_view call) {
  // For "N0CALL" the hash goes 0x73E2, 0x3DD2, 0x7E93, 0x32DF, which is 13023. "n0call-10" gives
  // the same.
  const std::string upper = Upper(call.substr(0, call.find('-')));
  int hash = 0x73E2;
  for (size_t i = 0; i < upper.size(); i += 2) {
    hash ^= static_cast<unsigned char>(upper[i]) << 8;
    if (i + 1 < upper.size()) hash ^= static_cast<unsigned char>(upper[i + 1]);
  }
  return hash & 0x7FFF;
}

std::optional<Login> ParseLogin(std::string_view line) {
  const std::vector<std::string_view> w = Words(line);
  if (w.size() < 4 || Upper(w[0]) != "USER" || Upper(w[2]) != "PASS" || !ValidCall(w[1]))
    return std::nullopt;
  Login login;
  login.call = Upper(w[1]);
  const std::string_view code = w[3];
  const bool negative = !code.empty() && code[0] == '-';
  const std::string_view digits = negative ? code.substr(1) : code;
  // Five digits at most keep std::stoi within range.
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  login.passcode = std::stoi(std::string(digits)) * (negative ? -1 : 1);
  size_t i = 4;
  if (i < w.size() && Upper(w[i]) == "VERS") {
    // The name and the version: the words that follow (the version may be missing).
    if (++i == w.size()) return std::nullopt;
    login.software = std::string(w[i++]);
    // "FILTER" here means that the version was left out, so it is not taken as one.
    if (i < w.size() && Upper(w[i]) != "FILTER") login.software += " " + std::string(w[i++]);
  }
  if (i < w.size()) {
    if (Upper(w[i]) != "FILTER") return std::nullopt;
    // The filter is the rest of the line as it stands, blanks and all.
    const size_t at = static_cast<size_t>(w[i].data() - line.data()) + w[i].size() + 1;
    // When "filter" is the last word, at lies one past the line's size, where substr would throw.
    if (at < line.size()) login.filter = std::string(line.substr(at));
  }
  return login;
}

std::string GatedLine(std::string_view line, std::string_view client_call,
                      std::string_view server_name) {
  // The first colon ends the header; the text after it may hold more colons or a ">".
  const size_t colon = line.find(':');
  const size_t gt = line.find('>');
  if (colon == std::string_view::npos || gt == std::string_view::npos || gt == 0 || gt > colon)
    return {};
  const std::string_view header = line.substr(0, colon);
  std::string added;
  bool from_client = false, unverified = false, has_q = false;
  // The last hop has no comma, so its end is the header's size, and at then steps past it and ends
  // the loop.
  for (size_t at = gt + 1; at <= header.size();) {
    const size_t comma = std::min(header.find(',', at), header.size());
    std::string_view hop = header.substr(at, comma - at);
    if (!hop.empty() && hop.back() == '*') hop.remove_suffix(1);
    if (IsQConstruct(hop)) has_q = true;
    if (hop == "TCPIP") from_client = true;
    if (hop == "TCPXX") from_client = unverified = true;
    at = comma + 1;
  }
  if (has_q) return std::string(line);
  if (from_client)
    added = std::string(unverified ? ",qAX," : ",qAC,") + std::string(server_name);
  else
    added = ",qAR," + std::string(client_call);
  // "A>B,TCPIP*:x" becomes "A>B,TCPIP*,qAC,RELAYSIM:x".
  return std::string(header) + added + std::string(line.substr(colon));
}

}  // namespace relaysim
