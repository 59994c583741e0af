// What the intake shows: the bottom row with the line and its tag, the junk notice, the
// rules that keep the bottom row quiet, and the VIEW screen with its ring and boxes.
#include <gtest/gtest.h>

#include <string>

#include "vexa/decode/DecodeRig.h"
#include "vexa/radio/IntakeDisplay.h"

namespace vexa::decode_test {
namespace {

constexpr int kBottom = 25;

TEST(IntakeDisplay, TheBottomRowShowsTheLineAndThenItsTag) {
  DecodeRig rig;
  rig.Run("K1ABC>APVX:!4903.50N/07201.75W-Test");
  EXPECT_EQ(rig.Row(kBottom).substr(0, 42), " Pos:K1ABC>APVX:!4903.50N/07201.75W-Test  ");
  // A line of 12 characters or less clears the row and shows nothing.
  rig.Run("K1ABC>AP:xy");
  EXPECT_EQ(rig.Row(kBottom), std::string(80, ' '));
}

TEST(IntakeDisplay, JunkFilterHidesControlCharacters) {
  DecodeRig rig;
  rig.st.settings.junk = kOn;
  rig.Run("K1ABC>APVX:>bell\x07here");
  EXPECT_EQ(rig.Row(kBottom).substr(5, 42), kJunkNotice);
  rig.st.settings.junk = kOff;
  rig.Run("K1ABC>APVX:>bell\x07here");
  EXPECT_EQ(rig.Row(kBottom).substr(5, 21), "K1ABC>APVX:>bell\x07here");
}

TEST(IntakeDisplay, NothingIsShownWhileAStationIsHookedOrTheBordersAreShown) {
  DecodeRig rig;
  rig.st.tables.hooked = 0;
  rig.Run("K1ABC>APVX:>hooked station");
  EXPECT_EQ(rig.Row(kBottom), std::string(80, ' '));
  rig.st.tables.hooked = -1;
  rig.st.view.borders_display = true;
  rig.Run("K1ABC>APVX:>borders shown");
  EXPECT_EQ(rig.Row(kBottom), std::string(80, ' '));
}

TEST(IntakeDisplay, LongLinesAreShownWithTheirTag) {
  DecodeRig rig;
  rig.Run("K1ABC>APVX:>" + std::string(150, 'y'));
  EXPECT_EQ(rig.Row(kBottom).substr(0, 18), " LongK1ABC>APVX:>y");
}

TEST(ViewScreen, ShowsTheRingOldestFirstThenScrollsNewLines) {
  DecodeRig rig;
  for (int i = 1; i <= 14; ++i) StoreViewLine(rig.st, "LINE" + std::to_string(i));
  StoreViewLine(rig.st, "ab");  // two characters: not kept
  ShowViewScreen(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kView);
  EXPECT_EQ(rig.Row(1), std::string(kViewBanner));
  EXPECT_EQ(rig.Row(2).substr(0, kViewRingTitle.size()), kViewRingTitle);
  EXPECT_EQ(rig.Row(3).substr(0, 8), " LINE2  ");  // LINE1 was overwritten by LINE14
  EXPECT_EQ(rig.Row(15).substr(0, 8), " LINE14 ");

  // In VIEW mode the received line goes to the row above the bottom row, the rest scrolls
  // up, and no tag is shown.
  rig.Run("K1ABC>ID:K1ABC/R RELAY/D");
  EXPECT_EQ(rig.Row(24).substr(0, 26), " K1ABC>ID:K1ABC/R RELAY/D ");
  EXPECT_EQ(rig.Row(14).substr(0, 8), " LINE14 ");
  EXPECT_EQ(rig.Row(kBottom), std::string(80, ' '));
  // The ID beacon is boxed in colour 6 around that row.
  const int top = rig.tp.screen.RowTop(24);
  EXPECT_EQ(rig.tp.screen.Point(320, top), kBoxIdBeacon);
  EXPECT_EQ(rig.tp.screen.Point(639, top + 7), kBoxIdBeacon);
}

TEST(ViewScreen, RefusedGatewayFramesGetAShortBox) {
  DecodeRig rig;
  rig.st.settings.hfgate = kOn;
  rig.st.core.current_screen = ScreenShown::kView;
  rig.Run("K1ABC>APVX,HFGATE*:>via the gate");
  const int top = rig.tp.screen.RowTop(24);
  EXPECT_EQ(rig.tp.screen.Point(20, top), kBoxGateway);
  EXPECT_EQ(rig.tp.screen.Point(320, top), 0);
}

TEST(ViewScreen, BoxesAreDrawnOnlyInViewMode) {
  DecodeRig rig;
  rig.Run("K1ABC>ID:K1ABC/R RELAY/D");
  const int top = rig.tp.screen.RowTop(24);
  EXPECT_NE(rig.tp.screen.Point(320, top), kBoxIdBeacon);
}

}  // namespace
}  // namespace vexa::decode_test
