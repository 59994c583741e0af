// The TNC-2-style command interpreter, converse mode, monitor printout and beacon.
#include "TncEngine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace tncsim {
namespace {

// Turns the bytes a computer types into TNC commands or outgoing frames, and prints frames heard
// on the channel back to it. FromSerial hands each byte to the command or the converse side, and a
// carriage return completes a line: RunCommand reads or changes settings, SendConverse transmits
// the text. Heard notes the sender, prints the monitor text and may pass the frame to the
// digipeater. Settings are kept as text in one map and looked up at the moment of use, so a change
// acts at once. Monitor text may wait in a queue, which replies, prompts and Tick empty; the owner
// must call Tick for beacons and held text.
constexpr char kCtrlC = 3;
constexpr char kBackspace = 8;
constexpr char kDelete = 127;
// Limit on a line being typed, in command and converse mode alike; further characters are neither
// stored nor echoed until the line ends or is shortened.
constexpr size_t kMaxLine = 256;

std::string Upper(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: toupper is undefined for a negative char, which bytes above
  // 127 can be.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Strips blanks only; tabs stay. A string of nothing but blanks gives an empty one, tested first
// because substr would throw with npos as its start.
std::string Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// "ON", "YES", "Y" and "OFF", "NO", "N"; anything else is not a flag value.
int FlagValue(const std::string& arg) {
  // Case does not matter here. The -1 for other words lets RunCommand answer "EH?" and leave the
  // setting as it was.
  const std::string a = Upper(arg);
  if (a == "ON" || a == "YES" || a == "Y") return 1;
  if (a == "OFF" || a == "NO" || a == "N") return 0;
  return -1;
}

// The empty string is refused as well as signs and blanks, so "BEACON EVERY" without a count is
// rejected by the same test as "BEACON EVERY x".
bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// Port switches of dual-port TNCs at the start of a line ("|A", "~a", "|0"): taken off the line
// and remembered. This TNC has one channel, so the switch changes nothing else.
std::string TakeStreamSwitch(std::string& line) {
  // "|AK" gives back "|A" and leaves "K" in the line. A "|" that is alone or followed by
  // punctuation stays as ordinary text, and the empty result tells the caller to keep the switch
  // it remembered before.
  if (line.size() >= 2 && (line[0] == '|' || line[0] == '~') &&
      std::isalnum(static_cast<unsigned char>(line[1]))) {
    std::string s = line.substr(0, 2);
    line.erase(0, 2);
    return s;
  }
  return {};
}

}  // namespace

TncEngine::TncEngine(Sink& sink, Options options)
    : sink_(sink), options_(std::move(options)), digi_(DigiRules{}) {
  // Full names as a TNC-2 shows them, with the shortest accepted abbreviation. A word
  // abbreviates the first entry it is a prefix of and at least as long as its minimum.
  table_ = {
      {"ALFD", 4, Kind::kFlag},       {"AUTOLF", 2, Kind::kFlag},
      {"AX25L2V2", 2, Kind::kFlag},   {"BEACON", 1, Kind::kBeacon},
      {"BKONDEL", 2, Kind::kFlag},    {"BTEXT", 2, Kind::kText},
      {"CONVERSE", 4, Kind::kAction}, {"DIGIPEAT", 3, Kind::kFlag},
      {"DISPLAY", 4, Kind::kAction},  {"DISCONNE", 1, Kind::kAction},
      {"ECHO", 1, Kind::kFlag},       {"FLOW", 1, Kind::kFlag},
      {"FULLDUP", 2, Kind::kFlag},    {"HBAUD", 2, Kind::kNumber},
      {"HEADERLN", 3, Kind::kFlag},   {"LFADD", 3, Kind::kFlag},
      {"MAXFRAME", 3, Kind::kNumber}, {"MCOM", 4, Kind::kFlag},
      {"MCON", 2, Kind::kFlag},       {"MHEARD", 2, Kind::kAction},
      {"MONITOR", 1, Kind::kFlag},    {"MRPT", 2, Kind::kFlag},
      {"MSTAMP", 2, Kind::kFlag},     {"MYALIAS", 3, Kind::kAliases},
      {"MYCALL", 2, Kind::kCall},     {"PACLEN", 1, Kind::kNumber},
      {"SCREENLN", 2, Kind::kNumber}, {"UNPROTO", 1, Kind::kUnproto},
      {"VHF", 3, Kind::kFlag},
  };
  // Starting values, keyed by full name. ALFD has no entry because it shares the one of AUTOLF;
  // UNPROTO and BEACON have none because Value builds their text from the fields that hold them.
  values_ = {{"AUTOLF", "ON"},   {"AX25L2V2", "ON"},  {"BKONDEL", "ON"},    {"BTEXT", ""},
             {"DIGIPEAT", "ON"}, {"ECHO", "ON"},      {"FLOW", "ON"},       {"FULLDUP", "OFF"},
             {"HBAUD", "1200"},  {"HEADERLN", "OFF"}, {"LFADD", "OFF"},     {"MAXFRAME", "4"},
             {"MCOM", "OFF"},    {"MCON", "OFF"},     {"MONITOR", "ON"},    {"MRPT", "ON"},
             {"MSTAMP", "OFF"},  {"MYALIAS", ""},     {"MYCALL", "NOCALL"}, {"PACLEN", "128"},
             {"SCREENLN", "80"}, {"VHF", "ON"}};
  // The call is stored in its normalised form; a malformed option leaves "NOCALL" in place.
  if (auto call = ParseAddress(options_.mycall)) values_["MYCALL"] = call->Text();
  unproto_dest_ = *ParseAddress("CQ");
}

// Gives the text that DISPLAY and the "was" replies show. BEACON is turned back from seconds into
// units, with 0.5 added to round: with a unit of 10 s, a period of 30 s reads "EVERY 3". An
// unknown name gives an empty string, which Flag takes as off.
std::string TncEngine::Value(const std::string& name) const {
  if (name == "UNPROTO") return UnprotoText();
  if (name == "BEACON")
    return "EVERY " +
           std::to_string(static_cast<long>(beacon_period_s_ / options_.beacon_unit_s + 0.5));
  auto it = values_.find(name == "ALFD" ? "AUTOLF" : name);
  return it == values_.end() ? std::string() : it->second;
}

bool TncEngine::Flag(const std::string& name) const {
  return Value(name) == "ON";
}

std::string TncEngine::Newline() const {
  return Flag("AUTOLF") ? "\r\n" : "\r";
}

// All text for the computer passes through here, so the column count carries over from one call to
// the next. A carriage return resets it and a line feed does not count. At width 80 the break goes
// in before the 81st character, so a line of exactly 80 gets no extra one.
void TncEngine::Out(std::string_view text) {
  // SCREENLN: the TNC breaks its output lines at this many columns (0: never).
  const int width = std::atoi(Value("SCREENLN").c_str());
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      output_column_ = 0;
    } else if (c != '\n') {
      if (width > 0 && output_column_ >= width) {
        // Appended straight to the result, not run through this loop, so the column has to be
        // reset by hand.
        out += Newline();
        output_column_ = 0;
      }
      ++output_column_;
    }
    out += c;
  }
  sink_.ToSerial(out);
}

void TncEngine::Reply(const std::string& text) {
  Out(text + Newline());
  ReleaseHeld();  // between the answer and its prompt
}

void TncEngine::Prompt() {
  Out("cmd:");
  ReleaseHeld();  // right after the prompt, on the same line
}

// Without `all`, at most one held text goes out, which spreads the waiting monitor lines around
// replies and prompts; with it the queue is emptied, oldest first.
void TncEngine::ReleaseHeld(bool all) {
  while (!held_.empty()) {
    // Copied before the erase, which destroys the queue entry.
    const std::string text = held_.front().text;
    held_.erase(held_.begin());
    Out(text);
    if (!all) return;
  }
}

// Text is held only in command mode with interleaving on. Otherwise it is printed at once, after
// anything still held, so that monitor lines keep the order in which they were heard.
void TncEngine::MonitorOut(const std::string& text, double now_s) {
  if (options_.interleave && !converse_) {
    held_.push_back({now_s, text});
    return;
  }
  ReleaseHeld(true);
  Out(text);
}

// Returns to command mode and forgets a half-typed line, but keeps the settings and the list of
// stations heard.
void TncEngine::SignOn() {
  converse_ = false;
  line_.clear();
  Out(Newline() + "TNCSIM 1.0 TNC-2 style (simulated, no radio)" + Newline());
  Prompt();
}

// Exact names are tried over the whole table first, so an earlier entry cannot claim a full name
// as its abbreviation. Then table order and minimum length decide: "MCO" is too short for MCOM (4)
// and so gives MCON (2), and "DIS" skips DISPLAY (4) and gives DISCONNE (1). A word longer than
// the name does not match.
const TncEngine::Param* TncEngine::Find(const std::string& word) const {
  for (const Param& p : table_)
    if (word == p.name) return &p;
  for (const Param& p : table_) {
    const std::string_view name(p.name);
    if (word.size() >= p.min_abbrev && word.size() <= name.size() &&
        name.compare(0, word.size(), word) == 0)
      return &p;
  }
  return nullptr;
}

void TncEngine::EchoChar(char c) {
  if (!Flag("ECHO")) return;
  if (c == '\r') {
    // The echo of a carriage return follows AUTOLF, so the line feed is added only when that is
    // on.
    Out(Newline());
  } else if (c == kBackspace || c == kDelete) {
    // BKONDEL on: the character is rubbed out on screen; off: a "\" shows the deletion.
    Out(Flag("BKONDEL") ? "\b \b" : "\\");
  } else {
    Out(std::string(1, c));
  }
}

void TncEngine::FromSerial(std::string_view bytes, double now_s) {
  for (char c : bytes) {
    // The mode is checked for each byte because a command can change it in mid-buffer: in
    // "K\rhello\r" the first line enters converse mode and "hello" is then sent as a frame.
    if (converse_)
      ConverseChar(c, now_s);
    else
      CommandChar(c, now_s);
  }
}

void TncEngine::CommandChar(char c, double now_s) {
  if (c == kCtrlC) {
    // Control-C drops the typed line without running it and gives a fresh prompt.
    line_.clear();
    Out(Newline());
    Prompt();
  } else if (c == '\r') {
    EchoChar(c);
    std::string line;
    // The swap empties line_ before the command runs, so the next character starts a new line
    // whatever the command does.
    line.swap(line_);
    RunCommand(line, now_s);
  } else if (c == '\n') {
    // Line feeds after a carriage return are not part of a command.
  } else if (c == kBackspace || c == kDelete) {
    if (!line_.empty()) line_.pop_back();
    EchoChar(c);
  } else if (line_.size() < kMaxLine) {
    line_ += c;
    EchoChar(c);
  }
}

void TncEngine::ConverseChar(char c, double now_s) {
  (void)now_s;
  if (c == kCtrlC) {
    // Leaves converse mode; text typed since the last carriage return is discarded, not
    // transmitted.
    line_.clear();
    converse_ = false;
    Out(Newline());
    Prompt();
  } else if (c == '\r') {
    EchoChar(c);
    std::string line;
    line.swap(line_);
    SendConverse(line);
  } else if (c == '\n') {
  } else if (c == kBackspace || c == kDelete) {
    if (!line_.empty()) line_.pop_back();
    EchoChar(c);
  } else if (line_.size() < kMaxLine) {
    line_ += c;
    EchoChar(c);
  }
}

// Shared by converse text and beacons: both carry MYCALL as source and the UNPROTO digipeater
// path, and only the destination and the text differ.
Frame TncEngine::MakeFrame(const Address& dest, std::string info) const {
  Frame f;
  f.source = ParseAddress(Value("MYCALL")).value_or(Address{"NOCALL", 0, false});
  f.dest = dest;
  f.digis = unproto_via_;
  f.info = std::move(info);
  return f;
}

void TncEngine::SendConverse(const std::string& typed) {
  std::string line = typed;
  if (std::string s = TakeStreamSwitch(line); !s.empty()) stream_ = s;
  // An empty line, or one holding just a port switch, sends nothing.
  if (line.empty()) return;
  // Longer lines go out as several frames of PACLEN characters (0 stands for 256).
  size_t paclen = static_cast<size_t>(std::atoi(Value("PACLEN").c_str()));
  if (paclen == 0 || paclen > Frame::kMaxInfo) paclen = Frame::kMaxInfo;
  // With PACLEN 128 a line of 200 characters becomes two frames, of 128 and 72; substr cuts the
  // last piece short by itself.
  for (size_t at = 0; at < line.size(); at += paclen)
    sink_.Transmit(MakeFrame(unproto_dest_, line.substr(at, paclen)), 0);
}

// Writes the form SetUnproto accepts, such as "CQ VIA RELAY,WIDE", or just "CQ" when there is no
// path.
std::string TncEngine::UnprotoText() const {
  std::string out = unproto_dest_.Text();
  for (size_t i = 0; i < unproto_via_.size(); ++i)
    out += (i == 0 ? " VIA " : ",") + unproto_via_[i].Text();
  return out;
}

bool TncEngine::SetUnproto(std::string_view arg) {
  // "DEST", "DEST VIA D1,D2", "DEST V D1 D2": the digipeaters separated by commas or blanks.
  std::vector<std::string> words;
  std::string word;
  for (char c : arg) {
    if (c == ' ' || c == ',') {
      // Runs of separators count as one, since empty words are not kept.
      if (!word.empty()) words.push_back(word), word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  if (words.empty()) return false;
  auto dest = ParseAddress(words[0]);
  if (!dest) return false;
  std::vector<Address> via;
  size_t i = 1;
  if (i < words.size()) {
    const std::string v = Upper(words[i]);
    // The second word must be VIA or V, and at least one hop must follow it. A destination alone
    // is valid and clears the path.
    if (v != "VIA" && v != "V") return false;
    ++i;
    if (i == words.size()) return false;
  }
  for (; i < words.size(); ++i) {
    auto hop = ParseAddress(words[i]);
    if (!hop || via.size() == Frame::kMaxDigis) return false;
    via.push_back(*hop);
  }
  // Stored only after every word has been accepted, so a bad hop or a ninth one leaves the old
  // destination and path untouched.
  unproto_dest_ = *dest;
  unproto_via_ = std::move(via);
  return true;
}

// Splits the line into an upper-case command word and its argument, which keeps its case. Apart
// from entering converse mode, each way out ends in exactly one prompt, and a refused argument
// gets "EH?" with the setting unchanged.
void TncEngine::RunCommand(std::string line, double now_s) {
  if (std::string s = TakeStreamSwitch(line); !s.empty()) stream_ = s;
  const std::string trimmed = Trim(line);
  if (trimmed.empty()) {
    Prompt();
    return;
  }
  const size_t blank = trimmed.find(' ');
  const std::string word = Upper(trimmed.substr(0, blank));
  const std::string arg =
      blank == std::string::npos ? std::string() : Trim(trimmed.substr(blank + 1));

  ReleaseHeld();  // before the answer
  // K is not in the table, so it is matched before the lookup. Converse mode has no prompt; the
  // held monitor text is let out on entering it.
  if (word == "K") {
    converse_ = true;
    ReleaseHeld(true);
    return;
  }
  const Param* p = Find(word);
  if (!p) {
    Reply("EH?");
    Prompt();
    return;
  }
  const std::string name = p->name;
  // ALFD is a second name for AUTOLF: the reply shows the name that was matched, while reading and
  // writing go to the shared value.
  const std::string key = name == "ALFD" ? "AUTOLF" : name;
  bool ok = true;
  switch (p->kind) {
    case Kind::kAction:
      if (name == "CONVERSE") {
        converse_ = true;
        ReleaseHeld(true);
        return;
      }
      if (name == "DISPLAY") {
        // Each Reply may also let out one held monitor line, so these can appear between the
        // settings.
        for (const Param& q : table_)
          if (q.kind != Kind::kAction && std::string_view(q.name) != "ALFD")
            Reply(std::string(q.name) + " " + Value(q.name));
        if (!stream_.empty()) Reply("STREAM " + stream_);
      } else if (name == "MHEARD") {
        for (const auto& [call, when] : heard_) {
          char buf[64];
          // The age is measured on the same program clock that Heard stores, not on the time of
          // day.
          std::snprintf(buf, sizeof buf, "%-10s %6.0f s ago", call.c_str(), now_s - when);
          Reply(buf);
        }
      }
      // DISCONNE: there is no connection on this channel; nothing to do.
      break;
    case Kind::kFlag:
      if (arg.empty()) {
        Reply(name + " " + Value(key));
      } else if (const int v = FlagValue(arg); v >= 0) {
        // The old value is reported before the new one is stored. For AUTOLF this also means that
        // the reply still ends with the old line ending.
        Reply(name + " was " + Value(key));
        values_[key] = v ? "ON" : "OFF";
      } else {
        ok = false;
      }
      break;
    case Kind::kNumber:
      if (arg.empty()) {
        Reply(name + " " + Value(key));
      } else if (AllDigits(arg)) {
        Reply(name + " was " + Value(key));
        // Going through a number drops leading zeros, so "0128" is stored as "128".
        values_[key] = std::to_string(std::atol(arg.c_str()));
      } else {
        ok = false;
      }
      break;
    case Kind::kText:
      // BTEXT keeps the text as typed after the command word; "%" alone empties it.
      if (arg.empty()) {
        Reply(name + " " + Value(key));
      } else {
        Reply(name + " was " + Value(key));
        // Taken from the line, not from `arg`, so further blanks after the first one are kept:
        // "BTEXT  Hi" with two blanks stores " Hi".
        values_[key] = arg == "%" ? std::string() : trimmed.substr(trimmed.find(' ') + 1);
      }
      break;
    case Kind::kCall:
    case Kind::kAliases:
      if (arg.empty()) {
        Reply(name + " " + Value(key));
      } else if (p->kind == Kind::kAliases && arg == "%") {
        Reply(name + " was " + Value(key));
        values_[key].clear();
      } else {
        // A dual-port TNC takes one alias per port, "ECHO/RELAY"; each must be a valid call.
        std::string text;
        size_t start = 0;
        for (;;) {
          // MYCALL does not look for a slash, so its whole argument is one address and the loop
          // runs once. For "ECHO/RELAY" the slash is at 4: the first pass takes "ECHO", the second
          // starts at 5 and takes "RELAY".
          const size_t slash = p->kind == Kind::kAliases ? arg.find('/', start) : std::string::npos;
          auto a =
              ParseAddress(arg.substr(start, slash == std::string::npos ? slash : slash - start));
          if (!a) {
            ok = false;
            break;
          }
          text += (text.empty() ? "" : "/") + a->Text();
          if (slash == std::string::npos) break;
          start = slash + 1;
        }
        // The list is stored only if each part was valid; one bad alias rejects the whole command.
        if (ok) {
          Reply(name + " was " + Value(key));
          values_[key] = text;
        }
      }
      break;
    case Kind::kUnproto:
      if (arg.empty()) {
        Reply(name + " " + UnprotoText());
      } else {
        const std::string old = UnprotoText();
        if (SetUnproto(arg))
          Reply(name + " was " + old);
        else
          ok = false;
      }
      break;
    case Kind::kBeacon: {
      if (arg.empty()) {
        Reply(name + " " + Value(name));
        break;
      }
      const size_t sp = arg.find(' ');
      const std::string how = Upper(arg.substr(0, sp));
      const std::string count = sp == std::string::npos ? std::string() : Trim(arg.substr(sp + 1));
      // AFTER is taken as EVERY: the channel here is never busy enough for the difference.
      if ((how != "E" && how != "EVERY" && how != "A" && how != "AFTER") || !AllDigits(count)) {
        ok = false;
        break;
      }
      Reply(name + " was " + Value(name));
      // The count is in beacon units. "EVERY 0" gives a period of 0, which Tick and NextDue treat
      // as beacon off.
      beacon_period_s_ = std::atof(count.c_str()) * options_.beacon_unit_s;
      // The first beacon comes one full period after the command, not at once.
      next_beacon_s_ = now_s + beacon_period_s_;
      break;
    }
  }
  if (!ok) Reply("EH?");
  Prompt();
}

void TncEngine::Heard(const Frame& frame, double now_s) {
  // Noted even with MONITOR off, so MHEARD still works. The key includes the SSID, so N3XQA and
  // N3XQA-7 are listed apart; hearing a station again just updates its time.
  heard_[frame.source.Text()] = now_s;
  if (Flag("MONITOR")) {
    // MRPT off: the digipeaters are left out of the header.
    std::string header = frame.MonitorHeader();
    if (!Flag("MRPT")) header = frame.source.Text() + ">" + frame.dest.Text();
    if (Flag("MSTAMP")) {
      // The stamp shows local time of day, because now_s is only program time.
      const std::time_t t = std::time(nullptr);
      std::tm tm{};
      localtime_r(&t, &tm);
      char stamp[32];
      std::strftime(stamp, sizeof stamp, " [%m/%d/%y %H:%M:%S]", &tm);
      header += stamp;
    }
    // HEADERLN on: the header and the information field on separate lines.
    if (Flag("HEADERLN"))
      MonitorOut(header + ":" + Newline() + frame.info + Newline(), now_s);
    else
      MonitorOut(header + ":" + frame.info + Newline(), now_s);
  }
  if (Flag("DIGIPEAT")) {
    // Rules are rebuilt for each frame, so a new MYCALL or MYALIAS takes effect with the next one.
    // SetRules leaves the digipeater's memory of recent frames alone, so duplicates are still
    // caught. The counted-hop switches stay off: only the own call and the exact aliases are
    // served.
    DigiRules rules;
    if (auto call = ParseAddress(Value("MYCALL"))) rules.call = *call;
    const std::string aliases = Value("MYALIAS");
    size_t start = 0;
    while (start < aliases.size()) {
      const size_t slash = aliases.find('/', start);
      rules.aliases.push_back(
          aliases.substr(start, slash == std::string::npos ? slash : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    digi_.SetRules(std::move(rules));
    if (auto repeated = digi_.Repeat(frame, now_s))
      sink_.Transmit(*repeated, options_.digipeat_delay_s);
  }
}

void TncEngine::Tick(double now_s) {
  // The queue is in order of arrival, so checking the front is enough; the loop stops at the first
  // text that has not waited long enough.
  while (!held_.empty() && now_s - held_.front().since_s >= options_.interleave_hold_s)
    ReleaseHeld();
  if (beacon_period_s_ <= 0 || now_s < next_beacon_s_) return;
  // Counted from now, not from the missed due time, so a late call sends one beacon and no burst:
  // with a period of 60 s due at 60 but called at 200, the next is due at 260.
  next_beacon_s_ = now_s + beacon_period_s_;
  const std::string text = Value("BTEXT");
  // With an empty BTEXT the schedule runs on but nothing is sent, so a text set later goes out at
  // the next due time.
  if (!text.empty()) sink_.Transmit(MakeFrame(*ParseAddress("BEACON"), text), 0);
}

// Earliest program time at which Tick has work: the next beacon or the release of the oldest held
// text. The value 1e18 stands for nothing due. It must be asked again after input or a heard
// frame, as either can bring the time forward.
double TncEngine::NextDue() const {
  double due = beacon_period_s_ > 0 ? next_beacon_s_ : 1e18;
  if (!held_.empty()) due = std::min(due, held_.front().since_s + options_.interleave_hold_s);
  return due;
}

}  // namespace tncsim
