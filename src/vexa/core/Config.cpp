// The configuration file: its 55 lines, the reader and the writer.
#include "vexa/core/Config.h"
#include <cctype>
#include "common/ScreenText.h"
#include "common/Text.h"

#include <cmath>
#include <limits>

#include "common/Fields.h"
#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/StatusLines.h"
#include "vexa/core/TimeStamps.h"

namespace vexa {
namespace {

// The reader and the writer both open the configuration file under this number, and each closes it
// before it returns, so the two never hold it at once.
constexpr int kFile = 3;
// An offset beyond this in either direction is put back to 0, not cut to the limit: 2000 stays,
// 2001 and -2001 become 0.
constexpr float kMaxOffsetYards = 2000;
// The largest number a setting holds (the longest periods are a day of seconds).
constexpr double kLargestSetting = 1e7;

// Returns a copy of its own, so the result stays valid after the text passed in is gone.
std::string TrimRight(std::string_view text) {
  return std::string(common::TrimRight(text));
}

// A quote inside a quoted field would end the field early and shift every later field of the
// file, so it is written as an apostrophe.
std::string Quotable(std::string_view text) {
  // Works on a copy, so the setting itself keeps its quotes. The length does not change: say "hi"
  // becomes say 'hi', and reads back that way.
  std::string out(text);
  for (char& c : out)
    if (c == '"') c = '\'';
  return out;
}

// A flag or code read as a number; values beyond an int (a damaged file) read as 0.
int IntOf(double v) {
  // The test has to come before the cast, because converting a NaN or a double outside the range
  // of int is undefined. So 3e9 gives 0, while 2.9 passes the test and is cut to 2.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(v);
}

// Builds one comma-separated field line.
class Line {
 public:
  // T and N add a field and return the line itself, so the order of a chain of calls is the order
  // of the fields in the file.
  Line& T(std::string_view text) {
    w_.Text(Quotable(text));
    return *this;
  }
  Line& N(double value) {
    // Each number passes through float, so a whole number beyond 16,777,216 can lose its last
    // digits on the way to the file.
    w_.Number(static_cast<float>(value));
    return *this;
  }
  std::string str() const { return w_.line(); }

 private:
  common::FieldWriter w_;
};

// Reads the fields of the open file in order. A read that fails (past the end of the file)
// leaves its setting as it was.
class Reader {
 public:
  // Keeps references into the station and opens nothing: file kFile must already be open for
  // input.
  explicit Reader(Station& st) : files_(st.files), errors_(st.errors) {}
  // Takes a whole line, commas included, and so suits the free texts that ConfigLines writes
  // unquoted. Text takes a single field.
  void Plain(std::string& out) {
    Take(out, [&] { return files_.LineInput(kFile); });
  }
  template <size_t N>
  void Plain(common::FixedText<N>& out) {
    // The line goes into a temporary string first, so the fixed-width text is touched only after a
    // read that worked.
    std::string text;
    if (Take(text, [&] { return files_.LineInput(kFile); })) out = text;
  }
  void Text(std::string& out) {
    Take(out, [&] { return files_.InputText(kFile); });
  }
  void Num(float& out) {
    // Read as a double so that the range is tested before the value is narrowed to float. A
    // rejected number has still been taken from the file, so the fields after it stay in step.
    double value = 0;
    // A number beyond what any setting holds (a damaged "1E20") leaves the setting as it was:
    // it would overflow wherever it is counted with.
    if (Take(value, [&] { return files_.InputNumber(kFile); }) && std::isfinite(value) &&
        std::fabs(value) <= kLargestSetting)
      out = static_cast<float>(value);
  }
  // Unlike Num, which keeps the old setting, a number out of range sets the flag to 0. A fraction
  // is cut off: 1.7 gives 1.
  void Flag(int& out) {
    Take(out, [&] { return IntOf(files_.InputNumber(kFile)); });
  }
  // Takes one field and throws it away, which keeps the reader in step with the placeholders
  // ConfigLines writes.
  void Skip() {
    std::string ignored;
    Take(ignored, [&] { return files_.InputText(kFile); });
  }

 private:
  // Every read goes through here. It returns true only when the value was read without a new error
  // and stored in out; otherwise out is left alone.
  template <typename T, typename Read>
  bool Take(T& out, Read read) {
    // Once the file has ended the rest is not read: one signal says so, not one per field.
    if (ended_) return false;
    // A failure is recognised by the count having moved. The value of last_error alone would not
    // do, since it may be left over from something earlier.
    const int before = errors_.count;
    T value = read();
    if (errors_.count != before) {
      // Only the end of the file stops the later reads. After another error just this field is
      // lost and the next call tries again.
      ended_ = errors_.last_error == platform::dos_error::kInputPastEnd;
      return false;
    }
    out = std::move(value);
    return true;
  }
  common::DosFiles& files_;
  common::ErrorModel& errors_;
  bool ended_ = false;
};

// Splits at every comma and knows nothing of quotes, so callers must keep quoted lines away from
// it. "1,,3" gives "1", "" and "3"; an empty line gives one empty field. The pieces are views into
// the line and must not outlive it.
std::vector<std::string_view> SplitCommas(std::string_view line) {
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    const size_t comma = line.find(',', start);
    out.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

// A field as a number is written: blanks, a sign, digits with a point, an exponent.
bool IsNumberText(std::string_view f) {
  // The index i only moves forward, and the text is a number when it reaches the end: " -1.5E3 "
  // passes, while "12x" and "1 2" stop early and fail.
  size_t i = 0;
  auto blanks = [&] {
    while (i < f.size() && (f[i] == ' ' || f[i] == '\t')) ++i;
  };
  // Steps over a run of digits and tells whether there was at least one.
  auto digits = [&] {
    const size_t from = i;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) ++i;
    return i > from;
  };
  blanks();
  if (i == f.size()) return true;  // an empty field reads as 0
  if (f[i] == '-' || f[i] == '+') ++i;
  bool any = digits();
  if (i < f.size() && f[i] == '.') {
    ++i;
    // digits() must stand first: with any first, "5.25" would skip the call, leave i before "25"
    // and be refused at the end.
    any = digits() || any;
  }
  // A sign or a point without a digit on either side is no number; "5." and ".5" both are.
  if (!any) return false;
  if (i < f.size() && (f[i] == 'E' || f[i] == 'e' || f[i] == 'D' || f[i] == 'd')) {
    ++i;
    if (i < f.size() && (f[i] == '-' || f[i] == '+')) ++i;
    // An exponent mark needs digits after it, so "1E" and "1E+" are refused.
    if (!digits()) return false;
  }
  blanks();
  return i == f.size();
}

}  // namespace

// AskConfigExtension pads a short extension with blanks to three characters; they are cut here, so
// "WX " is opened as "WX".
std::string ConfigOpenName(const std::string& cfig_name) {
  return TrimRight(cfig_name);
}

// The order of lines and fields here is the file format. ReadConfig takes the fields back in the
// same order, and FindConfigDamage uses these lines, built from default settings, as its pattern.
// A field added, moved or removed here needs the same change in ReadConfig.
std::vector<std::string> ConfigLines(const Settings& s) {
  std::vector<std::string> l;
  l.reserve(kConfigLines);
  l.push_back(TrimRight(s.own_line.view()));                                   // 1
  l.push_back(TrimRight(s.own_status.view()));                                 // 2
  l.push_back(TrimRight(s.map_list_name));                                     // 3
  l.push_back(Line().T(s.tnc_port).T(s.first_port_device).str());              // 4
  l.push_back(Line().N(s.tnc_type).N(s.dual_band).str());                      // 5
  l.push_back(Line().N(s.tnc_port_in_use).T(s.tnc_baud).T(s.hf_alias).str());  // 6
  l.push_back(Line().N(s.map_lat).N(s.map_lon).N(s.map_range).str());          // 7
  l.push_back(common::PrintedNum(s.max_gap) + kMaxGapText);                    // 8
  l.push_back(TrimRight(s.unproto_path));                                      // 9
  l.push_back(Line().T(s.reserved_text).N(s.hf_mode).str());                   // 10
  l.push_back(Line().N(s.gps_other_port).T(s.second_port).str());              // 11
  l.push_back(Line().N(s.gps_shares_tnc).N(s.hsp).T(s.second_baud).str());     // 12
  l.push_back(Line().N(s.wx_station).N(s.rain_units).N(s.log_wx).str());       // 13
  l.push_back(Line().N(s.df_unit).N(s.df_on_tnc).str());                       // 14
  l.push_back(Line().N(s.klynas).N(s.out_gga).str());                          // 15
  l.push_back(Line().N(s.autospace).N(s.space).str());                         // 16
  l.push_back(Line().N(s.dev_refresh).N(s.dev_xmt_period).str());              // 17
  l.push_back(Line().N(s.dgps).N(s.xmt_off_guard).str());                      // 18
  {
    Line r;
    for (float v : s.reserved_numbers) r.N(v);
    l.push_back(r.str());  // 19
  }
  l.push_back(Line().N(s.time_zone).N(s.pc_clock_utc).N(s.other_bcns).str());   // 20
  l.push_back(Line().N(s.beeps).N(s.scrn_savr).str());                          // 21
  l.push_back(Line().N(s.intake_blank).N(s.cw_speed).N(s.log).str());           // 22
  l.push_back(Line().N(s.freq).N(s.dx_filter).str());                           // 23
  l.push_back(Line().N(s.redraw_period).N(s.mag_var).N(s.ground_level).str());  // 24
  l.push_back(Line()
                  .N(s.hi_temp_alarm)
                  .N(s.lo_temp_alarm)
                  .N(s.rain_alarm)
                  .N(s.wind_alarm)
                  .N(s.metric)
                  .N(s.alarm_range)
                  .str());                                                                 // 25
  l.push_back(Line().T(s.vhf_alias).N(s.max_rows).T(s.altnet).str());                      // 26
  l.push_back(Line().N(s.lock).N(s.redraw).N(s.wx_display_mode).N(s.just_wx).str());       // 27
  l.push_back(Line().N(s.master_ziplan).N(s.autosave_period).T(s.backup_path).str());      // 28
  l.push_back(Line().N(s.offset_ns).N(s.offset_ew).str());                                 // 29
  // The empty text in front only holds a place; ReadConfig skips it.
  l.push_back(Line().T("").N(s.g_all).N(s.dr).N(s.junk).N(s.two_port).N(s.hfgate).str());  // 30
  l.push_back(Line().N(s.nmea_choice).N(s.print_mode).str());                              // 31
  l.push_back(TrimRight(s.owner_info));                                                    // 32
  l.push_back(TrimRight(s.bulletin_groups));                                               // 33
  l.push_back(TrimRight(s.message_groups));                                                // 34
  // The two zeros hold places that ReadConfig skips after reading special.
  l.push_back(Line().N(s.special).N(0).N(0).str());                                        // 35
  // An empty entry still writes its empty line, so the lines after the table keep their numbers.
  for (const std::string& d : s.digi_table) l.push_back(TrimRight(d));                     // 36-47
  for (const AltPath& a : s.alt_paths) l.push_back(Line().T(a.name).N(a.percent).str());   // 48-51
  for (const SavedView& v : s.saved_views)
    l.push_back(Line().N(v.lat).N(v.lon).N(v.range).str());  // 52-55
  return l;
}

// Returns the first bad line with the reason, or nothing when no line is bad. Too few lines are
// not damage: the reader leaves the settings it finds no field for as they were.
std::optional<ConfigDamage> FindConfigDamage(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // CR LF counts as one line end, and a CR or LF alone as one too. Empty lines in between are
    // kept, so that the line numbers match the pattern.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  // Lines whose fields are all numbers in a file as written, taken from the written defaults.
  const std::vector<std::string> shape = ConfigLines(Settings{});
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int number = static_cast<int>(i) + 1;
    // Every line counts: the fields are read in turn, and a short line lets a later line's
    // text into a setting.
    for (const char c : line)
      if (static_cast<unsigned char>(c) < 32 && c != '\t')
        return ConfigDamage{number, "control characters"};
    // Lines beyond the pattern are checked for control characters only.
    if (i >= shape.size()) continue;
    const std::string& model = shape[i];
    // A pattern line with a quote holds text, which may have commas of its own, so it is not split
    // and checked.
    if (model.find('"') != std::string::npos) continue;
    // An empty pattern line is a free text that is blank by default. SplitCommas gives one empty
    // field for it, which passes as a number, so without this test any words typed there would be
    // reported as damage.
    bool numeric_line = !model.empty();
    for (const std::string_view f : SplitCommas(model))
      if (!IsNumberText(f)) numeric_line = false;
    if (!numeric_line) continue;
    for (const std::string_view f : SplitCommas(line))
      if (!IsNumberText(f)) return ConfigDamage{number, "not numbers"};
  }
  return std::nullopt;
}

void ReadConfig(Station& st) {
  // A damaged file (binary bytes, words where numbers belong) is not read field by field: one
  // message names it and its first bad line, and the set-up runs as without a file.
  if (const auto text = st.files.ReadWhole(ConfigOpenName(st.core.cfig_name))) {
    // The check runs over the whole text before the first setting is changed, so a damaged file
    // leaves the settings untouched.
    if (const auto damage = FindConfigDamage(*text)) {
      const std::string notice = " " + ConfigOpenName(st.core.cfig_name) + " is damaged at line " +
                                 std::to_string(damage->line) + " (" + damage->what +
                                 "): it is not read, the set-up runs";
      common::ShowInFrame(st.platform.screen, 2, 1, static_cast<int>(notice.size()) + 1, notice,
                          st.settings.text_fg, 12);
      MenuKey(st, "H");
      // Set last, after the message and the key, so that nothing those calls do can replace the
      // code before the caller sees it.
      st.errors.last_error = platform::dos_error::kSyntax;
      return;
    }
  }
  // When the file cannot be opened, the settings stay as they are and the steps after the reading
  // are left out too.
  if (!st.files.Open(kFile, ConfigOpenName(st.core.cfig_name), common::FileMode::kInput)) return;
  Settings& s = st.settings;
  // From here each call takes the next field of the file, so the order of the calls must follow
  // ConfigLines exactly. One call too many or too few shifts every setting after it.
  Reader r(st);
  r.Plain(s.own_line);
  r.Plain(s.own_status);
  r.Text(s.map_list_name);
  r.Text(s.tnc_port);
  r.Text(s.first_port_device);
  r.Num(s.tnc_type);
  r.Num(s.dual_band);
  r.Flag(s.tnc_port_in_use);
  r.Text(s.tnc_baud);
  r.Text(s.hf_alias);
  r.Num(s.map_lat);
  r.Num(s.map_lon);
  r.Num(s.map_range);
  r.Num(s.max_gap);
  r.Skip();  // the text after the maximum gap
  r.Plain(s.unproto_path);
  r.Text(s.reserved_text);
  r.Flag(s.hf_mode);
  r.Flag(s.gps_other_port);
  r.Text(s.second_port);
  r.Num(s.gps_shares_tnc);
  r.Flag(s.hsp);
  r.Text(s.second_baud);
  r.Num(s.wx_station);
  r.Num(s.rain_units);
  r.Flag(s.log_wx);
  r.Num(s.df_unit);
  r.Num(s.df_on_tnc);
  r.Flag(s.klynas);
  r.Flag(s.out_gga);
  r.Flag(s.autospace);
  r.Flag(s.space);
  r.Num(s.dev_refresh);
  r.Num(s.dev_xmt_period);
  r.Flag(s.dgps);
  r.Num(s.xmt_off_guard);
  // Read only to be kept: the next save writes these numbers back in the same place.
  for (float& v : s.reserved_numbers) r.Num(v);
  r.Num(s.time_zone);
  r.Flag(s.pc_clock_utc);
  r.Flag(s.other_bcns);
  r.Flag(s.beeps);
  r.Flag(s.scrn_savr);
  r.Num(s.intake_blank);
  r.Num(s.cw_speed);
  r.Flag(s.log);
  r.Flag(s.freq);
  r.Num(s.dx_filter);
  r.Num(s.redraw_period);
  r.Num(s.mag_var);
  r.Num(s.ground_level);
  r.Num(s.hi_temp_alarm);
  r.Num(s.lo_temp_alarm);
  r.Num(s.rain_alarm);
  r.Num(s.wind_alarm);
  r.Flag(s.metric);
  r.Num(s.alarm_range);
  r.Text(s.vhf_alias);
  r.Num(s.max_rows);
  r.Text(s.altnet);
  r.Flag(s.lock);
  r.Flag(s.redraw);
  r.Num(s.wx_display_mode);
  r.Flag(s.just_wx);
  r.Num(s.master_ziplan);
  r.Num(s.autosave_period);
  r.Text(s.backup_path);
  r.Num(s.offset_ns);
  r.Num(s.offset_ew);
  r.Skip();  // placeholder
  r.Flag(s.g_all);
  r.Flag(s.dr);
  r.Flag(s.junk);
  r.Flag(s.two_port);
  r.Flag(s.hfgate);
  r.Num(s.nmea_choice);
  r.Num(s.print_mode);
  // Whole lines again. The fields of the line before must all have been taken, or this would pick
  // up the rest of that line.
  r.Plain(s.owner_info);
  r.Plain(s.bulletin_groups);
  r.Plain(s.message_groups);
  r.Flag(s.special);
  r.Skip();  // two placeholders
  r.Skip();
  for (std::string& d : s.digi_table) r.Plain(d);
  for (AltPath& a : s.alt_paths) {
    r.Text(a.name);
    r.Num(a.percent);
  }
  for (SavedView& v : s.saved_views) {
    r.Num(v.lat);
    r.Num(v.lon);
    r.Num(v.range);
  }
  st.files.Close(kFile);

  // Only the first seven characters count, in capitals: "MAPLIST.EUR" is kept, while "maplist.eur"
  // or an empty name gives way to the default.
  if (s.map_list_name.substr(0, 7) != "MAPLIST") s.map_list_name = "MAPLIST.USA";
  if (std::fabs(s.offset_ns) > kMaxOffsetYards) s.offset_ns = 0;
  if (std::fabs(s.offset_ew) > kMaxOffsetYards) s.offset_ew = 0;
  // Has to come before the next line, which copies zulu_stamp into the own line.
  UpdateTimeStamps(st);
  // Writes over what the file held at this place, and before InstallOwnRecords, so that the
  // installed record carries the new stamp.
  s.own_line.Set(11, "@" + st.core.zulu_stamp);
  InstallOwnRecords(st);
  // The own position is taken from the first line of the table, so the own records have to be
  // installed before it is read.
  const PositionReading own = ReadPosition(st.tables.lines[0]);
  st.tables.own_lat = own.lat;
  st.tables.own_lon = own.lon;
}

// Changes only the name and extension held in core; writing the file is left to the caller.
void AskConfigExtension(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const int rows = st.core.rows;
  // The two lines of help stand just above the bottom row: with 25 rows they are rows 22 and 23.
  screen.ClearRows(rows - 3, rows - 2);
  screen.PutText(rows - 3, 1,
                 " You may specify a 3 char extension to your CFIG filename so that when you",
                 st.settings.text_fg);
  screen.PutText(rows - 2, 1,
                 " invoke VEXA from DOS, you can use a /XXX switch to choose your CFIG file.",
                 st.settings.text_fg);
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value,
             "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (VEX)");
  // The slash of the command-line switch may be typed too: "/GPS" and "GPS" give the same name.
  if (!answer.empty() && answer[0] == '/') answer.erase(0, 1);
  // Tested after the slash is gone, so "/" alone also gives the default.
  if (answer.empty()) answer = "VEX";
  // Makes the extension exactly three characters: "MOBILE" is cut to "MOB", "HF" becomes "HF" and
  // a blank.
  answer.resize(3, ' ');
  // Everything up to and including the first dot is kept and the answer put behind it:
  // "\CFIG800.VEX" with "GPS" becomes "\CFIG800.GPS". A name without a dot is replaced as a whole
  // by the standard one.
  const size_t dot = st.core.cfig_name.find('.');
  st.core.cfig_name = (dot == std::string::npos ? std::string("\\CFIG800.")
                                                : st.core.cfig_name.substr(0, dot + 1)) +
                      answer;
  st.core.cfig_ext = answer;
}

bool SaveConfig(Station& st) {
  // The counterpart of InstallOwnRecords in ReadConfig. It must run before ConfigLines, which
  // writes from the settings alone.
  TakeOwnRecords(st);
  if (!st.files.Open(kFile, ConfigOpenName(st.core.cfig_name), common::FileMode::kOutput))
    return false;
  for (const std::string& line : ConfigLines(st.settings)) st.files.PrintLine(kFile, line);
  st.files.Close(kFile);
  return true;
}

// The save with questions: it asks for the extension first, because that decides the file
// SaveConfig opens. SaveConfig by itself asks nothing and uses the current name.
void WriteConfig(Station& st) {
  AskConfigExtension(st);
  std::string shown = "X";
  float value = 0;
  PromptLine(st, shown, value, "Saving Config to " + st.core.cfig_name + "...");
  SaveConfig(st);
  ShowSettingsLine(st);
  // The map centre and range from the settings also become the home view of the running program.
  st.core.home_lat = st.settings.map_lat;
  st.core.home_lon = st.settings.map_lon;
  st.core.home_range = st.settings.map_range;
}

}  // namespace vexa
