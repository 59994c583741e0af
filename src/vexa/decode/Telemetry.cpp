// The telemetry screen: definitions, the row of one "T#" text, and the drawing of the table.
#include "vexa/decode/Telemetry.h"

#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"

namespace vexa {
namespace {

// Builds a table out of the telemetry texts in the chronological list. Each drawing starts from
// the default definitions, lays the definitions found in message traffic and in the own outgoing
// messages over them, and formats the matching list lines with the result. Nothing is kept between
// drawings, so a new definition shows at the next one. There is one set of definitions for the
// whole table, whichever station a row belongs to.
constexpr std::string_view kDefaultWidths = "7655454333222";
constexpr std::string_view kDefaultParm =
    "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ";
constexpr std::string_view kDefaultUnit =
    ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ";
constexpr std::string_view kDefaultEqns = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
constexpr std::string_view kDefaultBits = "11111111,the VEXA Mic-Encoder";

constexpr int kTitleRow = 2;
constexpr int kNameRow = 4;
constexpr int kUnitRow = 5;
constexpr int kRuleRow = 6;
constexpr int kFirstDataRow = 7;
constexpr int kFirstColumn = 17;
// With 25 screen rows this leaves 25 - 9 = 16 data rows, rows 7 to 22.
constexpr int kRowsKeptFree = 9;

// The field `index` (0-based) of a comma-separated list; empty past its end.
std::string_view Field(std::string_view list, int index) {
  for (int i = 0; i < index; ++i) {
    const size_t comma = list.find(',');
    if (comma == std::string_view::npos) return {};
    list.remove_prefix(comma + 1);
  }
  // The last field has no comma after it; find then gives npos and substr takes the rest.
  return list.substr(0, list.find(','));
}

// The list without a message number ("{" + number) at its end.
std::string_view WithoutNumber(std::string_view list) {
  // The search runs from the end, so an earlier brace stays in the text: "a{b{12" becomes "a{b".
  const size_t brace = list.rfind('{');
  return brace == std::string_view::npos ? list : list.substr(0, brace);
}

// A short list still replaces the whole array: the entries past its end become empty instead of
// keeping their former text.
template <size_t N>
void ReadTexts(std::array<std::string, N>& out, std::string_view list) {
  for (size_t i = 0; i < N; ++i) out[i] = std::string(Field(list, static_cast<int>(i)));
}

void ReadNumbers(std::array<double, 3 * kAnalogChannels>& out, std::string_view list) {
  for (size_t i = 0; i < out.size(); ++i) out[i] = common::Val(Field(list, static_cast<int>(i)));
}

std::string Cell(std::string_view text, int width) {
  return common::PadTo(text, static_cast<size_t>(width < 0 ? 0 : width));
}

}  // namespace

TelemetryDefinitions DefaultTelemetryDefinitions() {
  TelemetryDefinitions defs;
  // One digit per column, so '7' - '0' makes the first column 7 wide. With a blank after each
  // column the 13 widths take 51 + 13 = 64 places, columns 17 to 80. Messages do not change the
  // widths.
  for (size_t i = 0; i < defs.widths.size(); ++i) defs.widths[i] = kDefaultWidths[i] - '0';
  ReadTexts(defs.names, kDefaultParm);
  ReadTexts(defs.units, kDefaultUnit);
  ReadNumbers(defs.eqns, kDefaultEqns);
  defs.bits = kDefaultBits;
  return defs;
}

bool ApplyTelemetryDefinition(TelemetryDefinitions& defs, std::string_view text, int at) {
  // Columns count from 1, and all four letters of the keyword must be there: for column 13 the
  // text needs at least 16 characters.
  if (at < 1 || text.size() < static_cast<size_t>(at) + 3) return false;
  const std::string_view kind = text.substr(static_cast<size_t>(at - 1), 4);
  // One character separates keyword and list. For column 13 the keyword is in columns 13 to 16 and
  // the list starts at column 18, which is index 17. A text that ends with the keyword gives an
  // empty list, and the size test keeps substr from throwing.
  const size_t from = static_cast<size_t>(at) + 4;
  const std::string_view list =
      WithoutNumber(from <= text.size() ? text.substr(from) : std::string_view{});
  if (kind == "PARM") {
    ReadTexts(defs.names, list);
  } else if (kind == "UNIT") {
    ReadTexts(defs.units, list);
  } else if (kind == "EQNS") {
    ReadNumbers(defs.eqns, list);
  } else if (kind == "BITS") {
    defs.bits = std::string(list);
  } else {
    return false;
  }
  return true;
}

TelemetryDefinitions ReadTelemetryDefinitions(const Station& st) {
  TelemetryDefinitions defs = DefaultTelemetryDefinitions();
  // The definitions heard in traffic between other stations, then the own outgoing ones.
  const MessageState& m = st.messaging;
  // Later calls overwrite earlier ones, so the order of these two loops is what gives the own
  // definitions precedence.
  for (int i = 1; i <= kTrafficLines; ++i)
    ApplyTelemetryDefinition(defs, m.traffic[static_cast<size_t>(i)].view(), 13);
  for (int i = 1; i <= m.out_count && i < kMessageSlots; ++i)
    ApplyTelemetryDefinition(defs, m.outgoing[static_cast<size_t>(i)], 14);
  return defs;
}

bool IsTelemetryLine(const ChronoLine& line) {
  return line.Mid(18, 2) == "T#" && line.At(23) == ',';
}

std::string TelemetryRowText(const TelemetryDefinitions& defs, const ChronoLine& line) {
  std::string row(line.Mid(1, 6));
  row += ' ';
  row += line.Mid(20, 3);
  row += ' ';
  row += line.Mid(13, 4);
  for (int k = 1; k <= kAnalogChannels; ++k) {
    // Each channel takes three digits and a comma: channel 1 is read from columns 24 to 26,
    // channel 5 from columns 40 to 42.
    const double v = common::Val(line.Mid(20 + 4 * k, 3));
    const size_t e = static_cast<size_t>(3 * (k - 1));
    // With coefficients 0, 0.5, 10 a reading of 120 becomes 0 + 60 + 10 = 70; the default 0, 1, 0
    // leaves the reading as it is.
    double value = defs.eqns[e] * v * v + defs.eqns[e + 1] * v + defs.eqns[e + 2];
    if (value == 0) value = 0;  // no "-0"
    row += Cell(" " + common::NumText(value), defs.widths[static_cast<size_t>(k - 1)] + 1);
  }
  // The channel cells start one column before their headings and carry a leading blank. The bit
  // cells have none, so this blank brings them under their headings, from column 49 on.
  row += ' ';
  for (int j = 1; j <= kTelemetryBits; ++j) {
    const size_t column = static_cast<size_t>(kAnalogChannels + j - 1);
    // A sense of '0' shows the name when the bit is 0. Past the end of a short sense text the
    // comparison is with '\0', which no digit matches.
    const char sense = static_cast<size_t>(j) <= defs.bits.size() ? defs.bits[j - 1] : '\0';
    const std::string_view name =
        line.At(43 + j) == sense ? std::string_view(defs.names[column]) : "...";
    row += Cell(name, defs.widths[column] + 1);
  }
  return row;
}

void ShowTelemetryScreen(Station& st) {
  st.core.current_screen = ScreenShown::kTelemetry;
  DrawTelemetryScreen(st);
}

void DrawTelemetryScreen(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg;
  const int bg = st.settings.text_bg;
  const TelemetryDefinitions defs = ReadTelemetryDefinitions(st);
  ClearForTextPage(st);
  // Indexes 0 to 7 hold the senses and index 8 the comma, so the title starts at index 9.
  const std::string title = defs.bits.size() > 9 ? defs.bits.substr(9) : std::string();
  screen.PutText(kTitleRow, 3, " VEXA TELEMETRY FOR " + title, fg, bg);
  screen.PutText(kNameRow, 1, "CALL   SER TIME ", fg, bg);
  screen.PutText(kRuleRow, 1, "------ --- ----", fg, bg);
  int col = kFirstColumn;
  for (size_t c = 0; c < defs.widths.size(); ++c) {
    const int w = defs.widths[c];
    screen.PutText(kNameRow, col, Cell(defs.names[c], w + 1), fg, bg);
    screen.PutText(kUnitRow, col, Cell(defs.units[c], w + 1), fg, bg);
    screen.PutText(kRuleRow, col, std::string(static_cast<size_t>(w), '-'), fg, bg);
    col += w + 1;
  }
  const int most = st.core.rows - kRowsKeptFree;
  int row = kFirstDataRow;
  // The list is walked from its end, so when the rows run out it is the entries nearest its start
  // that are left off.
  for (int i = st.tables.chrono_count; i >= 1 && row - kFirstDataRow < most; --i) {
    const ChronoLine& line = st.tables.chrono[static_cast<size_t>(i)];
    if (!IsTelemetryLine(line)) continue;
    screen.PutText(row, 1, TelemetryRowText(defs, line), fg, bg);
    ++row;
  }
}

}  // namespace vexa
