// The TNC-2-style text interface: command interpreter, converse mode and monitor lines.
#include "platform/posix/Tnc2Emulation.h"

#include <array>

#include "platform/Keys.h"
#include "platform/posix/Ax25.h"

namespace platform {
namespace {

constexpr char kDelete = 127;
// A TNC line holds this many characters; the rest of a longer line is dropped.
constexpr size_t kMaxLine = 256;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A call as UNPROTO and MYCALL take it: checked by making a frame of it.
bool ValidCall(std::string_view call) {
  // Header punctuation in the word would make a different header of the test line ("A>B:x"
  // would pass as a source and a destination) and a frame that can never be sent.
  if (call.find_first_of(">:,* ") != std::string_view::npos) return false;
  std::string frame;
  return MonitorLineToAx25(std::string(call) + ">CQ:", &frame);
}

// The commands this interface acts on, with the shortest abbreviation a TNC-2 accepts. Every
// other command word (the timing and mode settings of an initialisation file) is taken
// without complaint: the TNC behind the link has its own settings.
enum class Command { kMycall, kUnproto, kConverse, kEcho, kAutolf, kMonitor, kMrpt, kOther };
struct CommandName {
  const char* name;
  size_t min_abbrev;
  Command command;
};
constexpr std::array<CommandName, 9> kCommands = {{
    {"MYCALL", 2, Command::kMycall},
    {"UNPROTO", 1, Command::kUnproto},
    {"CONVERSE", 4, Command::kConverse},
    {"K", 1, Command::kConverse},
    {"ECHO", 1, Command::kEcho},
    {"AUTOLF", 2, Command::kAutolf},
    {"ALFD", 4, Command::kAutolf},
    {"MONITOR", 1, Command::kMonitor},
    {"MRPT", 2, Command::kMrpt},
}};

Command Find(const std::string& word) {
  for (const CommandName& c : kCommands)
    if (word == c.name) return c.command;
  for (const CommandName& c : kCommands) {
    const std::string_view name(c.name);
    if (word.size() >= c.min_abbrev && word.size() <= name.size() &&
        name.compare(0, word.size(), word) == 0)
      return c.command;
  }
  return Command::kOther;
}

// "ON"/"YES"/"Y" 1, "OFF"/"NO"/"N" 0, anything else -1.
int FlagValue(std::string_view arg) {
  const std::string a = UpperText(arg);
  if (a == "ON" || a == "YES" || a == "Y") return 1;
  if (a == "OFF" || a == "NO" || a == "N") return 0;
  return -1;
}

// Port switches of dual-port TNCs at the start of a line ("|A", "~a", "|0"): this link has one
// channel, so the switch is taken off and changes nothing.
std::string_view DropStreamSwitch(std::string_view line) {
  if (line.size() >= 2 && (line[0] == '|' || line[0] == '~')) {
    const char c = line[1];
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      line.remove_prefix(2);
  }
  return line;
}

}  // namespace

std::string Tnc2Emulation::Unproto() const {
  std::string out = dest_;
  for (size_t i = 0; i < via_.size(); ++i) out += (i == 0 ? " VIA " : ",") + via_[i];
  return out;
}

void Tnc2Emulation::FromStation(std::string_view bytes, std::string* to_station,
                                std::vector<std::string>* frames) {
  const size_t printed = to_station->size();
  for (const char c : bytes) {
    if (c == kCtrlC) {
      line_.clear();
      converse_ = false;
      to_station->append(Newline());
      to_station->append("cmd:");
    } else if (c == '\r') {
      if (echo_) to_station->append(Newline());
      std::string line;
      line.swap(line_);
      if (converse_)
        ConverseLine(line, frames);
      else
        CommandLine(line, to_station, frames);
    } else if (c == '\n') {
      // The line feed after a carriage return belongs to no line.
    } else if (c == kBksp || c == kDelete) {
      if (!line_.empty()) line_.pop_back();
      if (echo_) to_station->append("\\");
    } else if (line_.size() < kMaxLine) {
      line_.push_back(c);
      if (echo_) to_station->push_back(c);
    }
  }
  if (to_station->size() != printed)
    after_prompt_ = to_station->back() != '\n' && to_station->back() != '\r';
}

void Tnc2Emulation::ConverseLine(std::string_view line, std::vector<std::string>* frames) const {
  line = DropStreamSwitch(line);
  if (line.empty()) return;
  std::string frame = mycall_ + ">" + dest_;
  for (const std::string& hop : via_) frame += "," + hop;
  frame += ":";
  frame += line;
  frames->push_back(std::move(frame));
}

bool Tnc2Emulation::SetUnproto(std::string_view arg) {
  // "DEST", "DEST VIA D1,D2", "DEST V D1 D2": the hops separated by commas or blanks.
  std::vector<std::string> words;
  std::string word;
  for (const char c : arg) {
    if (c == ' ' || c == ',') {
      if (!word.empty()) words.push_back(UpperText(word)), word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(UpperText(word));
  if (words.empty() || !ValidCall(words[0])) return false;
  size_t first_hop = 1;
  if (words.size() > 1) {
    if (words[1] != "VIA" && words[1] != "V") return false;
    first_hop = 2;
    if (words.size() == 2) return false;
  }
  if (words.size() - first_hop > static_cast<size_t>(kAx25MaxDigis)) return false;
  for (size_t i = first_hop; i < words.size(); ++i)
    if (!ValidCall(words[i])) return false;
  dest_ = words[0];
  via_.assign(words.begin() + static_cast<std::ptrdiff_t>(first_hop), words.end());
  return true;
}

void Tnc2Emulation::CommandLine(std::string_view typed, std::string* out,
                                std::vector<std::string>* frames) {
  (void)frames;
  const std::string_view line = Trim(DropStreamSwitch(typed));
  if (line.empty()) {
    out->append("cmd:");
    return;
  }
  const size_t blank = line.find(' ');
  const std::string word = UpperText(line.substr(0, blank));
  const std::string_view arg =
      blank == std::string_view::npos ? std::string_view() : Trim(line.substr(blank + 1));
  bool ok = true;
  auto flag = [&](bool* value, const char* name) {
    if (arg.empty()) {
      out->append(name).append(*value ? " ON" : " OFF").append(Newline());
    } else if (const int v = FlagValue(arg); v >= 0) {
      *value = v == 1;
    } else {
      ok = false;
    }
  };
  switch (Find(word)) {
    case Command::kConverse:
      converse_ = true;
      return;
    case Command::kMycall:
      if (arg.empty())
        out->append("MYCALL ").append(mycall_).append(Newline());
      else if (ValidCall(arg))
        mycall_ = UpperText(arg), mycall_given_ = true;
      else
        ok = false;
      break;
    case Command::kUnproto:
      if (arg.empty())
        out->append("UNPROTO ").append(Unproto()).append(Newline());
      else
        ok = SetUnproto(arg);
      break;
    case Command::kEcho:
      flag(&echo_, "ECHO");
      break;
    case Command::kAutolf:
      flag(&autolf_, "AUTOLF");
      break;
    case Command::kMonitor:
      flag(&monitor_, "MONITOR");
      break;
    case Command::kMrpt:
      flag(&mrpt_, "MRPT");
      break;
    case Command::kOther:
      break;
  }
  if (!ok) out->append("EH?").append(Newline());
  out->append("cmd:");
}

void Tnc2Emulation::Heard(std::string_view monitor_line, std::string* to_station) {
  if (!monitor_) return;
  if (after_prompt_) to_station->append(Newline());
  after_prompt_ = false;
  if (mrpt_) {
    to_station->append(monitor_line);
  } else {
    // Without MRPT the header is source and destination only.
    const size_t colon = monitor_line.find(':');
    const std::string_view header = monitor_line.substr(0, colon);
    to_station->append(header.substr(0, header.find(',')));
    if (colon != std::string_view::npos) to_station->append(monitor_line.substr(colon));
  }
  to_station->append(Newline());
}

}  // namespace platform
