// Reading the route of a frame: real digipeaters apart from the marks that the internet relay
// servers and the gates put into a path.
#include "vexa/radio/Route.h"

#include <array>

#include "common/Text.h"

namespace vexa {
namespace {

// Hops that say how a frame may be passed on and are no digipeaters. The internet marks also
// mean that the frame came through a relay server; the hops after them are the gate and the
// servers.
struct PathMark {
  std::string_view word;
  bool internet;
};
constexpr std::array<PathMark, 4> kPathMarks = {{
    {"TCPIP", true},    // sent by a client logged in with a passcode
    {"TCPXX", true},    // sent by a client without one
    {"NOGATE", false},  // not to be passed to the internet
    {"RFONLY", false},
}};

// "qAR", "qAC", "qAS", "qAO", "qAo", ...: how the frame entered the relay network.
bool IsQConstruct(std::string_view hop) {
  if (hop.size() != 3 || hop[0] != 'q' || hop[1] != 'A') return false;
  const char c = common::UpperChar(hop[2]);
  return c >= 'A' && c <= 'Z';
}

// Appends to the kept header, as far as it holds.
class KeptWriter {
 public:
  explicit KeptWriter(FrameRoute& route) : route_(route) {}
  void Add(std::string_view text) {
    route_.kept.Set(column_, text);
    column_ += static_cast<int>(text.size());
  }

 private:
  FrameRoute& route_;
  int column_ = 1;
};

}  // namespace

FrameRoute ReadRoute(std::string_view header) {
  FrameRoute route;
  KeptWriter kept(route);
  const bool has_colon = !header.empty() && header.back() == ':';
  if (has_colon) header.remove_suffix(1);
  // The source ends at the first ">" from the fourth character on, as the header parse has it.
  const size_t gt = header.size() > 3 ? header.find('>', 3) : std::string_view::npos;
  if (gt == std::string_view::npos) {
    kept.Add(header);
    if (has_colon) kept.Add(":");
    return route;
  }
  kept.Add(header.substr(0, gt + 1));
  std::string_view path = header.substr(gt + 1);
  for (bool first = true; !path.empty() || first; first = false) {
    const size_t comma = path.find(',');
    const std::string_view hop = path.substr(0, comma);
    path = comma == std::string_view::npos ? std::string_view() : path.substr(comma + 1);
    std::string_view word = hop;
    if (!word.empty() && word.back() == '*') word.remove_suffix(1);
    if (first) {
      // The destination (and, with headers that chain the path with ">", all of it).
      kept.Add(hop);
      if (hop.find('*') != std::string_view::npos) route.digipeated = true;
      continue;
    }
    bool marked = IsQConstruct(word);
    bool internet = marked;
    for (const PathMark& mark : kPathMarks) {
      if (common::EqualsUpper(word, mark.word)) {
        marked = true;
        internet = mark.internet;
      }
    }
    if (marked) {
      route.from_net = route.from_net || internet;
      continue;
    }
    // After the internet marks come the gate and the servers; a gate that put the frame on
    // the radio marks itself with a "*" (and a relayed frame gets its gateway so): that one
    // the station heard, as it hears a digipeater.
    if (route.from_net && (hop.empty() || hop.back() != '*')) {
      if (route.gate.empty()) route.gate = word;
      continue;
    }
    kept.Add(",");
    kept.Add(hop);
    if (hop.find('*') != std::string_view::npos) route.digipeated = true;
  }
  if (has_colon) kept.Add(":");
  if (route.from_net) {
    kept.Add(" via net");
    if (!route.gate.empty()) {
      kept.Add(" ");
      kept.Add(route.gate);
    }
  }
  return route;
}

}  // namespace vexa
