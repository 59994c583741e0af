// The picker, the shipped symbol files, the chart's shift and the filter notice.
#include <algorithm>
#include <map>

#include "SymbolRig.h"
#include "common/Fields.h"
#include "vexa/symbols/SymbolCodes.h"
#include "vexa/symbols/SymbolDraw.h"
#include "vexa/symbols/SymbolFigures.h"
#include "vexa/symbols/SymbolScreens.h"

namespace vexa {
namespace {

constexpr int kOverlayX = 200, kOverlayY = 150;

class PickerTest : public SymbolRig {
 protected:
  // A small name file: three "C" names, one overlay-capable alternate, one plain alternate.
  void SmallNames() {
    tp.dir.Write("SYSTEM/SYMBOLS.SYS",
                 "/>Car\r\n/CCanoe\r\n\\+Church\r\n\\#Star digi\r\n\\!Emergency\r\n");
  }
};

TEST_F(PickerTest, FirstLetterThenNumberedChoice) {
  SmallNames();
  tp.Type("c2");
  EXPECT_EQ(PickSymbol(st), std::optional<std::string>("/C"));
  // The list was offered with "Select:" (three matches) on the bottom line.
  EXPECT_EQ(st.symbols.name_count, 5);
  EXPECT_TRUE(st.symbols.names_loaded);
}

TEST_F(PickerTest, ListTextAndLongLists) {
  SmallNames();
  LoadSymbolNames(st);
  int n = 0;
  EXPECT_EQ(PickerList(st, 'C', &n), "Select:1.Car 2.Canoe 3.Church ");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(PickerList(st, 'N', &n), "Select:1.None ");  // the built-in entry 0
  EXPECT_EQ(PickerList(st, 'X', &n), "Select:");
  EXPECT_EQ(n, 0);
  tp.dir.Write("SYSTEM/SYMBOLS.SYS", "/aA1\r\n/bA2\r\n/cA3\r\n/dA4\r\n/eA5\r\n/fA6\r\n/gA7\r\n");
  LoadSymbolNames(st);
  EXPECT_EQ(PickerList(st, 'A', &n), "1.A1 2.A2 3.A3 4.A4 5.A5 6.A6 7.A7 ");
}

TEST_F(PickerTest, ALetterSearchesAgainAndEnterEndsWithoutAChoice) {
  SmallNames();
  tp.Type("xe1");  // nothing under X; E lists "Emergency"
  EXPECT_EQ(PickSymbol(st), std::optional<std::string>("\\!"));
  tp.Type("c9{Enter}");  // 9 is no choice among three; Enter ends
  EXPECT_EQ(PickSymbol(st), std::nullopt);
  tp.Type("{Enter}");
  EXPECT_EQ(PickSymbol(st), std::nullopt);
}

TEST_F(PickerTest, OverlayQuestionForOverlayCapableSymbols) {
  SmallNames();
  const struct {
    const char* keys;
    const char* code;
  } cases[] = {
      {"s1k", "K#"},                         // a letter becomes the table character
      {"s10", "0#"},                         // "0" (overlay value 10)
      {"s1\\", "\\#"},                       // "\" has the value 0 and leaves the table as it was
      {"s1{Enter}", "\\#"}, {"s1*", "\\#"},  // not an overlay character
  };
  for (const auto& c : cases) {
    tp.Type(c.keys);
    EXPECT_EQ(PickSymbol(st), std::optional<std::string>(c.code)) << c.keys;
  }
  // No question for a symbol without overlays: the key after the choice is left unread.
  tp.Type("e1");
  EXPECT_EQ(PickSymbol(st), std::optional<std::string>("\\!"));
}

TEST_F(PickerTest, MissingNameFileIsAnError) {
  tp.dir.Write("SYSTEM/SYMBOLS.SYS", "");
  std::filesystem::remove(tp.dir.path() / "SYSTEM" / "SYMBOLS.SYS");
  std::string location;
  st.errors.Install([&](int) {
    location = st.errors.marker;
    return common::ErrorAction::kContinue;
  });
  EXPECT_EQ(PickSymbol(st), std::nullopt);
  EXPECT_EQ(st.errors.last_error, 53);
  EXPECT_EQ(location, "Cant find SYSTEM\\SYMBOLS.SYS");
  EXPECT_EQ(screen().RowText(25).substr(0, 20), "Loading SYM table...");
}

using ShippedFilesTest = SymbolRig;

TEST_F(ShippedFilesTest, SymbolNamesFitThePicker) {
  ASSERT_TRUE(LoadSymbolNames(st));
  const SymbolState& sym = st.symbols;
  EXPECT_GT(sym.name_count, 100);
  EXPECT_LE(sym.name_count, kMaxSymbolNames);
  std::map<char, int> per_letter;
  for (int i = 1; i <= sym.name_count; ++i) {
    const std::string& e = sym.names[static_cast<size_t>(i)];
    ASSERT_GT(e.size(), 3u) << i;
    EXPECT_TRUE(e[0] == '/' || e[0] == '\\') << e;
    EXPECT_GE(e[1], kFirstSymbol) << e;
    EXPECT_LE(e[1], kLastSymbol) << e;
    EXPECT_TRUE(e[2] >= 'A' && e[2] <= 'Z') << e;
    ++per_letter[e[2]];
    for (int j = 1; j < i; ++j)
      EXPECT_NE(sym.names[static_cast<size_t>(j)].substr(0, 2), e.substr(0, 2));
  }
  // Every letter's list is shown whole on the bottom line, and every entry can be chosen by a
  // single digit.
  for (const auto& [letter, n] : per_letter) {
    int matches = 0;
    const std::string line = " " + PickerList(st, letter, &matches) + " ? _";
    EXPECT_LE(line.size(), 80u) << letter;
    EXPECT_LE(matches, 9) << letter;
  }
}

TEST_F(ShippedFilesTest, OverlayFontFitsInsideTheBaseFigures) {
  ASSERT_TRUE(st.symbols.overlay_font_loaded);
  // Line 0 draws nothing; every other character keeps within the 5 x 5 cell from x - 1 to
  // x + 3 and y - 2 to y + 2, which every base figure holds inside its outline.
  for (int v = 0; v < kOverlayFontLines; ++v) {
    screen().Cls();
    screen().SetCurrentPoint(kOverlayX + 1, kOverlayY);
    screen().Draw("c15b" + st.symbols.overlay_font[static_cast<size_t>(v)]);
    const int inside = Count(kOverlayX + 1, kOverlayY, 15, 2);
    const int all = Count(kOverlayX, kOverlayY, 15, 12);
    if (v == 0) {
      EXPECT_EQ(all, 0);
    } else {
      EXPECT_GT(inside, 4) << v;
      EXPECT_EQ(all, inside) << "overlay value " << v;
    }
  }
  // Different characters look different.
  std::vector<std::string> seen;
  for (int v = 1; v < kOverlayFontLines; ++v) {
    screen().Cls();
    screen().SetCurrentPoint(kOverlayX + 1, kOverlayY);
    screen().Draw("c15b" + st.symbols.overlay_font[static_cast<size_t>(v)]);
    const std::string p = Patch(kOverlayX + 1, kOverlayY, 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), p), 0) << v;
    seen.push_back(p);
  }
}

TEST_F(ShippedFilesTest, OverlayCharactersShowOnEveryBaseFigure) {
  // The black character leaves a mark inside each filled base figure (white on "W", "_", "a",
  // red on "c").
  for (char symbol : kOverlaySymbols) {
    screen().Cls();
    DrawSymbol(st, std::string{'\\', symbol}, 0, 0, 200, 150, 12, 0);
    const std::string bare = Patch(201, 150, 2);
    screen().Cls();
    DrawSymbol(st, std::string{'8', symbol}, 0, 0, 200, 150, 12, 0);
    EXPECT_NE(Patch(201, 150, 2), bare) << symbol;
  }
}

using ChartShiftTest = SymbolRig;

TEST_F(ChartShiftTest, EveryOtherChartStandsOnePixelRightAndDown) {
  ShowSymbolChart(st);
  const std::string first = Patch(93, 22, 12);
  ShowSymbolChart(st);
  EXPECT_EQ(Patch(94, 23, 12), first);
  ShowSymbolChart(st);
  EXPECT_EQ(Patch(93, 22, 12), first);
}

using FilterNoticeTest = SymbolRig;

TEST_F(FilterNoticeTest, NamesTheFilterInTheTitleArea) {
  const struct {
    const char* filter;
    const char* notice;
  } cases[] = {{"DoL", "ONLY LATEST  (within 2 hrs)"},
               {"DoM", "ONLY Mobiles"},
               {"DoW", "ONLY WEATHER Symbols"},
               {"DoN", "Only Mobiles and WX"},
               {"/>", "Displaying Just     Symbols"}};
  st.symbols.show_all = kOff;
  for (const auto& c : cases) {
    screen().Cls();
    st.symbols.filter_text = c.filter;
    ShowSymbolFilterNotice(st);
    const std::string notice = c.notice;
    EXPECT_EQ(screen().RowText(1).substr(11, notice.size()), notice) << c.filter;
    EXPECT_EQ(screen().Point(11 * 8 - 1, 7), 14) << c.filter;  // the yellow frame
  }
  // The chosen symbol stands in the gap of the text.
  EXPECT_GT(Count(228, 8, 15, 8), 10);
}

TEST_F(FilterNoticeTest, NothingWhenAllStationsShowOrTheFilterNamesNoSymbol) {
  st.symbols.filter_text = "DoM";
  st.symbols.show_all = kOn;
  ShowSymbolFilterNotice(st);
  EXPECT_EQ(screen().RowText(1), std::string(80, ' '));
  st.symbols.show_all = kOff;
  st.symbols.filter_text = "spcl";
  ShowSymbolFilterNotice(st);
  EXPECT_EQ(screen().RowText(1), std::string(80, ' '));
}

}  // namespace
}  // namespace vexa
