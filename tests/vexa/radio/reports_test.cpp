// The periodic reports (position forms and change test, status and beacon text, objects), the
// XMT menu with its guard, the countdowns, the pending query and the digipeat check.
#include <gtest/gtest.h>

#include "EngineTnc.h"
#include "common/NumberText.h"
#include "vexa/core/StatusLines.h"
#include "vexa/loop/TimedTransmissions.h"

namespace vexa::radio_test {
namespace {

// Makes a report due and sends it through the periodic routine.
void Due(Station& st) {
  // One second in the past satisfies the due test of both routines. A single helper serves the
  // position and status tests, and only the routine a test then calls sends anything.
  st.radio.next_pos_time = st.platform.clock.Timer() - 1;
  st.radio.next_status_time = st.platform.clock.Timer() - 1;
}

struct FormCase {
  const char* name;
  const char* own;  // the own line from column 11
  const char* sent;
};

// The stored line always starts "@" plus a seven-character time. For a fixed station those eight
// characters go out as a single "=", so "@010000z3858.50N" becomes "=3858.50N". They stay when the
// line shows movement (090/045), but a speed of 000 counts as fixed, and "PHG5/30" must not be
// read as a speed just because of its slash. Both weather forms keep the time although the station
// stands still.
TEST(SendPosition, FixedStationsSendThePlainFormMovingOnesTheirTime) {
  const FormCase cases[] = {
      {"fixed", "@010000z3858.50N/07629.40W-Home", "=3858.50N/07629.40W-Home"},
      {"moving", "@010000z3858.50N/07629.40W>090/045 on route 50",
       "@010000z3858.50N/07629.40W>090/045 on route 50"},
      {"standing still", "@010000z3858.50N/07629.40W>090/000", "=3858.50N/07629.40W>090/000"},
      {"PHG is no speed", "@010000z3858.50N/07629.40W#PHG5/30", "=3858.50N/07629.40W#PHG5/30"},
      {"weather station tag", "@010000z3858.50N/07629.40W_.../...g...t072Dvs",
       "@010000z3858.50N/07629.40W_.../...g...t072Dvs"},
      {"manual weather", "@010000z3858.50N/07629.40W_t072 manual",
       "@010000z3858.50N/07629.40W_t072 manual"},
  };
  for (const FormCase& c : cases) {
    EngineRig rig;
    // Set overwrites in place, so the columns are blanked first. Otherwise the end of the rig's
    // default text could trail a shorter case.
    rig.st.tables.lines[0].Blank(11);
    rig.st.tables.lines[0].Set(11, c.own);
    Due(rig.st);
    SendPosition(rig.st);
    ASSERT_EQ(rig.Infos().size(), 1u) << c.name;
    EXPECT_EQ(rig.Infos()[0], c.sent) << c.name;
  }
  // A fixed station's stored line carries the time of the report.
  EngineRig rig;
  // The stamp differs from the rig's usual 151200z, so finding it in columns 11 to 18 proves that
  // the send wrote it there.
  rig.st.core.zulu_stamp = "151234z";
  Due(rig.st);
  SendPosition(rig.st);
  EXPECT_EQ(rig.st.tables.lines[0].Mid(11, 8), "@151234z");
  // With a GPS the time-stamped form is used.
  EngineRig gps;
  gps.st.settings.gps_other_port = kOn;
  Due(gps.st);
  SendPosition(gps.st);
  EXPECT_EQ(gps.Infos()[0].substr(0, 8), "@151200z");
  // The Space and Grid-in-to formats send the symbol and the comment.
  for (const bool space : {true, false}) {
    EngineRig special;
    (space ? special.st.settings.space : special.st.settings.grid_in_to) = kOn;
    Due(special.st);
    SendPosition(special.st);
    // The expected text is the symbol "-" between square brackets followed by the comment.
    // Position and time are left out.
    EXPECT_EQ(special.Infos(), (std::vector<std::string>{"]-[Annapolis"})) << space;
  }
}

// The interval between position reports grows after each send and falls back to 4 seconds after a
// change that matters. Course and speed in columns 38 to 44 are left out of the comparison, while
// the position from column 19, the symbol in 37 and the comment after the course and speed take
// part.
TEST(SendPosition, OnlyAPositionOrCommentChangeRestartsTheDecay) {
  struct Change {
    const char* name;
    int col;
    const char* text;
    bool restarts;
  };
  const Change changes[] = {
      {"nothing", 38, "000/000", false},
      {"course and speed only", 38, "090/010", false},
      {"position", 19, "3858.60N", true},
      {"symbol", 37, ">", true},
      {"comment after course/speed", 46, "Baltimore", true},
  };
  for (const Change& c : changes) {
    EngineRig rig;
    Station& st = rig.st;
    st.tables.lines[0].Set(38, "000/000 Annapolis");
    Due(st);
    SendPosition(st);  // remembered as the last report
    // 400 keeps the two outcomes far apart. Undisturbed, one more growth step must give over 600,
    // while a restart from 4 gives at most 2 + 2.15 * 4 = 10.6.
    st.settings.pos_interval_s = 400;
    st.tables.lines[0].Set(c.col, c.text);
    Due(st);
    SendPosition(st);
    // 4 seconds after a change, grown once by the factor.
    if (c.restarts)
      EXPECT_LT(st.settings.pos_interval_s, 2 + 2.15f * 4 + 0.01f) << c.name;
    else
      EXPECT_GT(st.settings.pos_interval_s, 600) << c.name;
  }
}

// An all-zero latitude and longitude stands for no position. The due time must still move on, or
// the routine would find the report due again at every pass.
TEST(SendPosition, WithoutAPositionNothingGoesButTheScheduleAdvances) {
  EngineRig rig;
  rig.st.tables.lines[0].Set(19, "0000.00N/00000.00W");
  Due(rig.st);
  SendPosition(rig.st);
  EXPECT_TRUE(rig.Infos().empty());
  EXPECT_GT(rig.st.radio.next_pos_time, rig.tp.clock.Timer() + 5);
  // Not due: nothing at all.
  EngineRig early;
  early.st.radio.next_pos_time = early.tp.clock.Timer() + 10;
  SendPosition(early.st);
  EXPECT_TRUE(early.Infos().empty());
  EXPECT_EQ(early.st.settings.pos_interval_s, 30);
}

// The limit is 1800 seconds from temp_symbol_time. At 1700 the "_" stays, and at 1700 + 200 = 1900
// the symbol becomes "/" and the time returns to 0.
TEST(SendPosition, TemporarySymbolGoesBackAfterHalfAnHour) {
  EngineRig rig;
  rig.st.tables.lines[0].SetChar(37, '_');
  rig.st.radio.temp_symbol_time = rig.tp.clock.Timer();
  rig.tp.clock.Advance(1700);
  Due(rig.st);
  SendPosition(rig.st);
  EXPECT_EQ(rig.st.tables.lines[0].At(37), '_');
  rig.tp.clock.Advance(200);
  Due(rig.st);
  SendPosition(rig.st);
  EXPECT_EQ(rig.st.tables.lines[0].At(37), '/');
  EXPECT_EQ(rig.st.radio.temp_symbol_time, 0);
}

// Three texts with different times are told apart here: the stored status keeps 150800z, while the
// frame and the TNC's beacon text both carry the current 151300z.
TEST(SendStatus, UpdatesTheBeaconTextThenSendsTheStatusWithItsTime) {
  EngineRig rig;
  Station& st = rig.st;
  st.tables.status[0] = StatusLine("N3XQA-9   150800 >150800zOn the bay");
  st.core.zulu_stamp = "151300z";
  Due(st);
  SendStatus(st);
  ASSERT_EQ(rig.Infos(), (std::vector<std::string>{">151300zOn the bay"}));
  // The stored status, which the configuration file keeps, still has the time it was entered.
  EXPECT_EQ(st.tables.status[0].Trimmed(), "N3XQA-9   150800 >150800zOn the bay");
  EXPECT_EQ(rig.tnc->engine().Value("BTEXT"), "!3858.50N/07629.40W-VEXA QRT @151300z");
  EXPECT_EQ(rig.tnc->engine().Value("MYCALL"), "N3XQA-9");
  // Setting BTEXT and MYCALL takes the TNC's command mode. It has to be back in converse mode
  // afterwards, where text given to it goes out as frames and is not read as commands.
  EXPECT_TRUE(rig.tnc->engine().converse());
  EXPECT_GT(st.settings.status_interval_s, 550);
}

TEST(SendStatus, NoneSendsNothingAndSpaceSendsTheShortForm) {
  EngineRig none;
  // The words after "none" show that the status need not consist of that word alone to be held
  // back.
  none.st.tables.status[0] = StatusLine("N3XQA-9   150800 >150800znone at all");
  Due(none.st);
  SendStatus(none.st);
  EXPECT_TRUE(none.Infos().empty());
  EXPECT_GT(none.st.settings.status_interval_s, 550);  // the schedule advanced all the same

  EngineRig space;
  space.st.settings.space = kOn;
  space.st.tables.status[0] = StatusLine("N3XQA-9   150800 >150800zBeam^35");
  Due(space.st);
  SendStatus(space.st);
  EXPECT_EQ(space.Infos(), (std::vector<std::string>{"]-[Beam^35"}));
  // In the Space format the beacon text is not loaded, so the TNC's value is still empty.
  EXPECT_EQ(space.tnc->engine().Value("BTEXT"), "");
}

// Column 11 of a table line decides what happens. "+" is sent as "*", "_" goes out unchanged as
// the kill mark, and the "@" line of a heard station is passed over. The name goes out nine
// characters wide, one less than in the table.
TEST(SendObjects, OwnObjectsGoOnTheirScheduleAndKilledOnesWithTheKillMark) {
  EngineRig rig;
  Station& st = rig.st;
  StationTables& t = st.tables;
  t.count = 3;
  t.lines[1] = StationLine("EVENT     +151200z3859.00N/07630.00W/Picnic");
  t.lines[2] = StationLine("N3XQB     @151200z3859.00N/07630.00W-heard");  // not ours
  t.lines[3] = StationLine("GONE      _151200z3859.50N/07631.00W/");
  const float now = rig.tp.clock.Timer();
  for (int i = 1; i <= 3; ++i) {
    t.object_interval[static_cast<size_t>(i)] = 8;
    t.object_xmt_time[static_cast<size_t>(i)] = now;
  }
  rig.tp.clock.Advance(1);
  SendObjects(st);
  EXPECT_EQ(rig.Infos(), (std::vector<std::string>{"EVENT    *151200z3859.00N/07630.00W/Picnic",
                                                   "GONE     _151200z3859.50N/07631.00W/"}));
  // The interval grows to 2 plus a varying factor times the old one. From 8 that gives 13.6 to
  // 17.6, and the bounds leave half a second on either side.
  EXPECT_GE(t.object_interval[1], 2 + 1.45 * 8 - 0.5);
  EXPECT_LE(t.object_interval[1], 2 + 1.95 * 8 + 0.5);
  EXPECT_TRUE(st.radio.objects_sent);
  const float earliest = std::min(t.object_xmt_time[1], t.object_xmt_time[3]);
  EXPECT_FLOAT_EQ(st.radio.earliest_object_time, earliest);
  // Not due again yet; with "Uplnks" off nothing is sent even when due.
  SendObjects(st);
  EXPECT_EQ(rig.Infos().size(), 2u);
  st.settings.uplnks = kOff;
  // 100 seconds is well past the longest interval possible here, about 18 seconds, so the objects
  // are due and only the setting holds them back.
  rig.tp.clock.Advance(100);
  SendObjects(st);
  EXPECT_EQ(rig.Infos().size(), 2u);
}

// The keys are typed ahead of the menu. An empty list means the entry itself puts nothing on the
// air.
struct XmtCase {
  const char* key;
  std::vector<std::string> sent;
};

TEST(XmtMenu, EachEntrySendsAtOnceWithoutMovingTheSchedules) {
  const XmtCase cases[] = {
      {"P", {"=3858.50N/07629.40W-Annapolis"}},
      {"S", {">151200zOn the bay"}},
      {"C", {"Ping! CQ"}},
      {"O", {"EVENT    *151200z3859.00N/07630.00W/Picnic"}},
      {"A",
       {">151200zOn the bay", "=3858.50N/07629.40W-Annapolis",
        "EVENT    *151200z3859.00N/07630.00W/Picnic"}},
      {"M", {}},  // no outgoing messages
      {"B", {}},
      {"Q{Enter}", {}},  // the query becomes the pending one, sent by the countdowns
      {"{Enter}", {}},
  };
  for (const XmtCase& c : cases) {
    EngineRig rig;
    Station& st = rig.st;
    st.core.zulu_stamp = "151200z";
    st.tables.status[0] = StatusLine("N3XQA-9   150800 >150800zOn the bay");
    st.tables.count = 1;
    st.tables.lines[1] = StationLine("EVENT     +151200z3859.00N/07630.00W/Picnic");
    // The object is not due for 500 seconds, so a frame from "O" or "A" can only come from the
    // immediate send.
    st.tables.object_xmt_time[1] = rig.tp.clock.Timer() + 500;
    const float pos_due = st.radio.next_pos_time, pos_interval = st.settings.pos_interval_s;
    const float object_due = st.tables.object_xmt_time[1];
    rig.tp.Type(c.key);
    XmtMenu(st);
    EXPECT_EQ(rig.Infos(), c.sent) << c.key;
    EXPECT_EQ(st.radio.next_pos_time, pos_due) << c.key;
    EXPECT_EQ(st.settings.pos_interval_s, pos_interval) << c.key;
    EXPECT_EQ(st.tables.object_xmt_time[1], object_due) << c.key;
    // The mark ends with the menu: the next check sends nothing more.
    EXPECT_FALSE(Immediate(st)) << c.key;
    const size_t count = rig.Infos().size();
    st.settings.xmt = kOff;
    TransmitCheck(st);
    EXPECT_EQ(rig.Infos().size(), count) << c.key;
  }
}

// The uses come 0, 3.5, 8.5 and 9.5 seconds after the first. The second is told to wait 5 seconds,
// the third 0 and is still refused, and the fourth goes through. If a refusal moved
// last_xmt_menu_time, the fourth would be only one second into a new wait.
TEST(XmtMenu, TooRapidUseIsRefusedAndDoesNotRestartTheWait) {
  EngineRig rig;
  Station& st = rig.st;
  rig.tp.Type("C");
  XmtMenu(st);
  ASSERT_EQ(rig.Infos().size(), 1u);
  const float used = st.radio.last_xmt_menu_time;
  rig.tp.clock.Advance(3.5);  // half a second clear of TIMER's ticks
  rig.tp.Type("C");
  XmtMenu(st);
  EXPECT_EQ(rig.Infos().size(), 1u);
  EXPECT_NE(rig.Row(25).find(" XMT aborted.  You are transmitting too rapidly.  (Wait 5 secs)..."),
            std::string::npos)
      << rig.Row(25);
  EXPECT_EQ(st.radio.last_xmt_menu_time, used);
  rig.tp.clock.Advance(5);  // 8 seconds after the first use: still refused
  rig.tp.Type("C");
  XmtMenu(st);
  EXPECT_EQ(rig.Infos().size(), 1u);
  EXPECT_NE(rig.Row(25).find("(Wait 0 secs)"), std::string::npos);
  rig.tp.clock.Advance(1);
  rig.tp.Type("C");
  XmtMenu(st);
  EXPECT_EQ(rig.Infos().size(), 2u);
}

TEST(XmtMenu, LastAckGoesOutAtTheNextHousekeepingPassAfterItsCount) {
  EngineRig rig;
  Station& st = rig.st;
  st.messaging.last_ack = "N3XQB    :ack12";  // the messaging side keeps it
  rig.tp.Type("L");
  XmtMenu(st);
  // The menu entry only sets the count. The frame itself is left to ResendStep, which zeroes the
  // count so that a second pass sends nothing.
  EXPECT_EQ(st.radio.resend_count, 26);
  EXPECT_TRUE(rig.Infos().empty());
  ResendStep(st);
  EXPECT_EQ(rig.Infos(), (std::vector<std::string>{"N3XQB    :ack12"}));
  EXPECT_EQ(st.radio.resend_count, 0);
  ResendStep(st);
  EXPECT_EQ(rig.Infos().size(), 1u);
  // Nothing held: nothing sent.
  EngineRig empty;
  empty.st.radio.resend_count = 26;
  ResendStep(empty.st);
  EXPECT_TRUE(empty.Infos().empty());
}

TEST(Countdowns, ShowTheSecondsToEachReportAndSendThePendingQuery) {
  EngineRig rig;
  Station& st = rig.st;
  const float now = rig.tp.clock.Timer();
  st.radio.next_status_time = now + 120;
  st.radio.next_pos_time = now + 30;
  // Own frame heard no earlier than it was sent: this satisfies the digipeat check, which
  // ShowCountdowns also runs, and keeps it out of this test.
  st.decode.own_heard_time = now;
  st.radio.last_xmt_time = now;
  EXPECT_EQ(CountdownText(st), "ToGo:S 120 P 30");
  // The "O" part appears only once objects have been sent.
  st.radio.objects_sent = true;
  st.radio.earliest_object_time = now + 15;
  st.settings.xmt = kOff;
  EXPECT_EQ(CountdownText(st), "OFF! S 120 P 30 O 15");
  st.settings.xmt = kOn;
  ShowCountdowns(st);
  EXPECT_EQ(rig.Row(1).substr(60, 20), "ToGo:S 120 P 30 O 15");
  EXPECT_EQ(rig.Row(1).substr(55, 4), "1200");
  EXPECT_TRUE(rig.Infos().empty());
  st.core.pending_query = true;
  ShowCountdowns(st);
  EXPECT_EQ(rig.Infos(), (std::vector<std::string>{"?VEXA?"}));
  EXPECT_FALSE(st.core.pending_query);
}

// The check waits until the frame is more than 10 seconds old and has run by 15. It warns only if
// the path has digipeaters, the first is not GATE, and the own call was not heard since.
TEST(Countdowns, DigipeatCheckWarnsOnceWhenTheFrameWasNotHeardBack) {
  struct Case {
    const char* name;
    const char* path;
    bool heard_back;
    bool warns;
  };
  const Case cases[] = {
      {"not heard", " VIA RELAY,WIDE", false, true},
      {"heard back", " VIA RELAY,WIDE", true, false},
      {"through a gateway", " VIA GATE,WIDE", false, false},
      {"no digipeaters", "", false, false},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    Station& st = rig.st;
    st.radio.tnc_path = c.path;
    const float sent = rig.tp.clock.Timer();
    st.radio.last_xmt_time = sent;
    st.decode.own_heard_time = c.heard_back ? sent + 2 : 0;
    rig.tp.clock.Advance(10);
    ShowCountdowns(st);
    EXPECT_EQ(st.radio.last_xmt_time, sent) << c.name;  // too early to tell
    rig.tp.clock.Advance(5);
    ShowCountdowns(st);
    const bool shown = rig.Row(25).find(" VEXA did not see a DIGIpeat of your last packet...") !=
                       std::string::npos;
    EXPECT_EQ(shown, c.warns) << c.name;
    // " VIA " takes five characters, so position 5 is the start of the first digipeater. The
    // length test comes first because substr throws on the empty path.
    if (std::string(c.path).size() >= 8 && std::string(c.path).substr(5, 4) != "GATE") {
      // Moving the send time an hour ahead makes the frame's age negative, so later passes do not
      // check it again.
      EXPECT_FLOAT_EQ(st.radio.last_xmt_time, sent + 3600) << c.name;  // once per frame
    }                                                                  // once per frame
  }
}

// Each sector owns 15 seconds of the minute. The first call uses a wrong sector and must stay
// silent, the second the right one.
TEST(SpecialFormats, MeteorScatterBurstsInTheOwnQuarterOfTheMinute) {
  EngineRig rig;
  Station& st = rig.st;
  st.settings.mscatter = kOn;
  st.settings.duty_cycle_pct = 100;  // every draw sends
  st.tables.status[0] = StatusLine("N3XQA-9   150800 >150800zFN20^35   ");
  // Wait for the start of a quarter, so that both calls fall in it.
  while (static_cast<int>(common::Val(rig.tp.clock.TimeText().substr(6, 2))) % 15 != 0)
    rig.tp.clock.Advance(0.5);
  const int quarter = static_cast<int>(common::Val(rig.tp.clock.TimeText().substr(6, 2))) / 15 + 1;
  // This picks the following sector, with 4 wrapping round to 1.
  st.settings.mscatter_sector = static_cast<float>(quarter % 4 + 1);
  SpecialFormatStep(st);
  EXPECT_TRUE(rig.Infos().empty());
  st.settings.mscatter_sector = static_cast<float>(quarter);
  SpecialFormatStep(st);
  // 8 + 100 / 8 frames, sent straight to the TNC.
  EXPECT_EQ(rig.Infos(), std::vector<std::string>(20, "]-[FN20^35"));
  // A duty cycle typed far beyond 100 percent sends no more.
  rig.tnc->frames.clear();
  // Without a limit this would be 8 + 100000 / 8 = 12508 frames. The count stays at the 20 that
  // 100 percent gives.
  st.settings.duty_cycle_pct = 100000;
  SpecialFormatStep(st);
  EXPECT_EQ(rig.Infos().size(), 20u);
}

// Hearing the digipeater 2 seconds ago pulls the status from 500 seconds away to within 15 and
// drops its interval to 4.
TEST(SpecialFormats, AutospaceSendsTheStatusSoonAfterTheSpaceDigipeaterIsHeard) {
  EngineRig rig;
  Station& st = rig.st;
  st.settings.space = kOn;
  st.settings.autospace = kOn;
  EXPECT_EQ(ModeBoxText(st), " Mode is set to  AUTO!   ");
  const float now = rig.tp.clock.Timer();
  st.radio.next_status_time = now + 500;
  st.decode.space_digi_heard_time = now - 2;
  SpecialFormatStep(st);
  EXPECT_EQ(st.settings.status_interval_s, 4);
  EXPECT_GE(st.radio.next_status_time, now);
  EXPECT_LT(st.radio.next_status_time, now + 15);
  // The same trigger acts once; after a success a new one rests for 600 seconds.
  st.settings.status_interval_s = 300;
  SpecialFormatStep(st);
  EXPECT_EQ(st.settings.status_interval_s, 300);
  RestartOnDigipeatSuccess(st);
  rig.tp.clock.Advance(100);
  st.decode.space_digi_heard_time = rig.tp.clock.Timer();
  SpecialFormatStep(st);
  // The digipeater was heard anew only 100 seconds after the success, inside the rest period, so
  // the interval is 1800 and not 4.
  EXPECT_EQ(st.settings.status_interval_s, 1800);
}

// The "*" in column 11 marks the station for sending, and it goes out although it is not due for
// 900 seconds. Neither that due time nor the last key, set to "L" beforehand, may be changed by
// the call.
TEST(SendObjectNow, NetControlSendsAMarkedStationWhateverItsDueTime) {
  EngineRig rig;
  Station& st = rig.st;
  st.tables.count = 1;
  st.tables.lines[1] = StationLine("N3XQC-3   *151200z3859.00N/07630.00W>090/020");
  const float due = rig.tp.clock.Timer() + 900;
  st.tables.object_xmt_time[1] = due;
  st.core.last_key = "L";
  SendObjectNow(st, 1);
  EXPECT_EQ(rig.Infos(), (std::vector<std::string>{"N3XQC-3  *151200z3859.00N/07630.00W>090/020"}));
  EXPECT_EQ(st.core.last_key, "L");
  EXPECT_FLOAT_EQ(st.tables.object_xmt_time[1], due);  // its own schedule is untouched
}

}  // namespace
}  // namespace vexa::radio_test
