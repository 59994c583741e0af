// The intake of monitor lines: clean-up, header parse, filters, dispatch by kind, the status
// texts and the per-station records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DecodeRig.h"
#include "vexa/tables/DecodeState.h"

namespace vexa::decode_test {
namespace {

// One row of the intake table. EndWithTheirTag builds a new rig, applies the setup, sends the line
// through Run (DoRcvPkt, then ApplyDecoded) and compares the final tag and accept flag, plus the
// work line where the row gives one. The row only borrows its strings: text put together at run
// time has to live in a namespace-scope constant such as k150, or the pointer would dangle.
struct IntakeCase {
  const char* name;
  const char* line;
  const char* tag;
  int accept;
  const char* rewritten = nullptr;  // the work line afterwards; nullptr: not checked
  void (*setup)(Station&) = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IntakeCase. A failing row then shows its monitor line instead of the raw bytes of the struct.
void PrintTo(const IntakeCase& c, std::ostream* os) {
  *os << c.line;
}

class IntakeLines : public ::testing::TestWithParam<IntakeCase> {};

// Each row gets its own rig, because the intake leaves state behind (station table, loop guard)
// that would change the result of the next row.
TEST_P(IntakeLines, EndWithTheirTag) {
  DecodeRig rig;
  const IntakeCase& c = GetParam();
  // The setup comes after the rig's constructor and before the line, so it overrides the rig's
  // defaults in time for the filters to see it.
  if (c.setup != nullptr) c.setup(rig.st);
  const Outcome o = rig.Run(c.line);
  EXPECT_EQ(o.tag, c.tag);
  EXPECT_EQ(o.accept, c.accept);
  if (c.rewritten != nullptr) {
    EXPECT_EQ(o.line, c.rewritten);
  }
}

// The setups are plain functions because the rows hold them as function pointers. They change the
// one rig of their row, so nothing has to be set back.
void DirectOn(Station& st) {
  st.settings.direct = kOn;
}
void HfGateOn(Station& st) {
  st.settings.hfgate = kOn;
}
void Bcns(Station& st) {
  st.settings.other_bcns = kOn;
}
void MyDollar(Station& st) {
  st.settings.gps_shares_tnc = 99;
}
// The rig starts in the OTHR state, where every destination is decoded; other_bcns is turned on as
// well so that a foreign destination can be refused. BEACON, which passes with Bcns alone, then
// ends with "To?".
void Special(Station& st) {
  st.settings.special = kOn;
  st.settings.other_bcns = kOn;
}
void GpsSharesPort(Station& st) {
  st.settings.gps_shares_tnc = -1;
}
void DfJrOnPort(Station& st) {
  st.settings.df_on_tnc = 66;
}
void HeldPosition(Station& st) {
  st.core.held_position_time = 100;
}
// The same "*** CONNECTED" line gives "Hrd:" on an idle station, but here it is treated like other
// text without a header and ends with "No>:".
void Connected(Station& st) {
  st.radio.connected = true;
}
// The row's destination NETX passes with the altnet "NET", so the two need not be equal.
void AltNet(Station& st) {
  st.settings.altnet = "NET";
  st.settings.other_bcns = kOn;
}

// The header and the status ">" take 12 characters, and 138 more make exactly 150, the longest
// line the intake takes. One further "x" gives "Long".
const std::string k150 = "K1ABC>APVX:>" + std::string(138, 'x');
const std::string k151 = k150 + "x";

// An object line as the object handler leaves it: a frame from the object, 80 blanks behind
// its information field and the owner mark at information characters 65-70.
std::string ObjectRewrite(std::string header, const std::string& info, const std::string& mark) {
  // The 80 blanks make the tail reach past the owner mark however short the information is;
  // without them replace could throw for a start beyond the end.
  std::string tail = info + std::string(80, ' ');
  // Index 64 is information character 65. The mark overwrites and does not insert, so the length
  // stays: 27 characters of information and 80 blanks remain 107.
  tail.replace(64, mark.size(), mark);
  return header + tail;
}
// An item carries no time of its own, so the rig's zulu_stamp 151200z is filled in and the "!"
// becomes "*". The name is padded with blanks before the ">", and the mark holds the last four
// characters of the sender K1ABC.
const std::string kItemRewritten =
    ObjectRewrite("AID1      >APVX:", "*151200z4903.50N/07201.75WA", "<1ABC>");
// The kill mark "_" of the frame is written as "-" in the rewritten line.
const std::string kKilledRewritten =
    ObjectRewrite("OBJNAME   >APVX:", "-151200z4903.50N/07201.75W-", "<1ABC>");

// Rows without a setup run in the rig's OTHR state, so a filter row must switch its filter on
// itself. Several filters have a second row that differs in one point, to show that this point
// decides. The row names become test names: GoogleTest wants them unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, IntakeLines,
    ::testing::Values(
        // Header shapes.
        IntakeCase{"SourceOf2", "AB>APVX:hello there", "No>:", 0},
        // Deliberate: the source ends at the first ">" from position 4 on, so a short call
        // followed by a status ">" reads as a long source and fails on its colon instead.
        IntakeCase{"SourceOf2BeforeAStatus", "AB>APVX:>status text", "Hdr?", 0},
        IntakeCase{"SourceOf11", "ABCDEFGHIJK>APVX:>status text", "No>:", 0},
        IntakeCase{"NoGreaterThan", "K1ABC APVX:>status text", "No>:", 0},
        IntakeCase{"SourceOf10", "ABCDEFGHIJ>APVX:>status text", "New:", 1},
        IntakeCase{"FirstColonBefore7", "K1A>B:hello there", "Hdr?", 0},
        IntakeCase{"ColonInsideTheSource", "ABCDEF:>BC:hello there", "Hdr?", 0},
        IntakeCase{"InfoOf2", "K1ABC>APVX:ab", "Hdr?", 0},
        IntakeCase{"Exactly150", k150.c_str(), "New:", 1},
        IntakeCase{"Of151", k151.c_str(), "Long", 0},
        // Clean-up before the header.
        IntakeCase{"LowerCaseJunk", "xyz#K1ABC>APVX:>hi there", "New:", 1, "K1ABC>APVX:>hi there"},
        IntakeCase{"PortPrefix", "p2 K1ABC>APVX:>hi there", "New:", 1, "K1ABC>APVX:>hi there"},
        IntakeCase{"StarBeforeTheCall", "~*K1ABC>APVX:>hi there", "New:", 1,
                   "*K1ABC>APVX:>hi there"},
        // Filters.
        IntakeCase{"DigipeatedWithDirect", "K1ABC>APVX,WIDE1*:>on the air", "Via?", 0, nullptr,
                   DirectOn},
        IntakeCase{"DigipeatedWithoutDirect", "K1ABC>APVX,WIDE1*:>on the air", "New:", 1},
        // A "*" in the information field is not a digipeater mark.
        IntakeCase{"StarInTheTextWithDirect", "K1ABC>APVX:>Hello *world*", "New:", 1, nullptr,
                   DirectOn},
        IntakeCase{"GatewayWithHfGate", "K1ABC>APVX,HFGATE*:>hi there", "GFL*", 0, nullptr,
                   HfGateOn},
        IntakeCase{"GateInTheTextWithHfGate", "K1ABC>APVX:>GATE open", "New:", 1, nullptr,
                   HfGateOn},
        IntakeCase{"BcnsListedDestination", "K1ABC>BEACON:>hi there", "New:", 1, nullptr, Bcns},
        IntakeCase{"BcnsOtherDestination", "K1ABC>ABCDEF:>hi there", "To?", 0, nullptr, Bcns},
        IntakeCase{"BcnsGridBracketIsDecoded", "K1ABC>ABCDEF:]hi there", "New:", 1, nullptr, Bcns},
        IntakeCase{"BcnsMicEIsDecoded", "K1ABC>S32U6T:`d0](<O>/", "Pos:", 99, nullptr, Bcns},
        IntakeCase{"SpecialDestination", "K1ABC>SPCL:>event", "New:", 1, nullptr, Special},
        IntakeCase{"SpecialOtherDestination", "K1ABC>BEACON:>event", "To?", 0, nullptr, Special},
        IntakeCase{"SpecialOwnCallInText", "K1ABC>ABCDEF:>hi N0CALL    there", "New:", 1, nullptr,
                   Special},
        IntakeCase{"AltNetDestination", "K1ABC>NETX:>net", "New:", 1, nullptr, AltNet},
        IntakeCase{"AltNetOtherDestination", "K1ABC>BEACON:>net", "To?", 0, nullptr, AltNet},
        IntakeCase{"DgpsWithoutPoint", "K1ABC>DGPS:>0123456789012345678", "DGPS", 0, nullptr, Bcns},
        // Lines of other devices on the TNC port, and the TNC's connect message.
        IntakeCase{"GpsSentenceOnTheTncPort", "$GPGGA,120000,4903.50,N,07201.75,W,1,05", "GGA:", 0,
                   nullptr, GpsSharesPort},
        IntakeCase{"DfJrBearing", "%123/45", "Hrd:", 0, nullptr, DfJrOnPort},
        IntakeCase{"VtgForTheHeldPosition", "$GPVTG,054.7,T,034.4,M,005.5,N", "LN2:", 0, nullptr,
                   HeldPosition},
        IntakeCase{"IncomingConnection", "*** CONNECTED to K1ABC", "Hrd:", 0},
        IntakeCase{"ConnectLineWhileConnected", "*** CONNECTED to K1ABC", "No>:", 0, nullptr,
                   Connected},
        // The own frame.
        IntakeCase{"OwnFrame", "N0CALL>APVX:>my status", "My:", 0},
        IntakeCase{"OwnNmeaWithMyDollar", "N0CALL>APVX:$GPRMC,120000,A,4903.50,N", "RMC:", 1,
                   nullptr, MyDollar},
        // Relayed frames.
        IntakeCase{"Relayed", "GATE1>APVX,WIDE:}K1ABC>APVX,TCPIP:>relayed status", "New:", 1,
                   "K1ABC>APVX,TCPIP,GATE1*:>relayed status"},
        // Deliberate: each unwrap keeps the inner header and the last gateway only.
        IntakeCase{"RelayedTwice", "GW2>APVX:}GATE1>APVX:}K1ABC>APVX:>deep", "New:", 1,
                   "K1ABC>APVX,GATE1*:>deep"},
        IntakeCase{"RelayWithoutInnerColon", "GATE1>APVX:}hello world", "New:", 1,
                   "GATE1>APVX:}hello world"},
        // Dispatch.
        IntakeCase{"ItemOf4Characters", "K1ABC>APVX:)AID1!4903.50N/07201.75WA", "Pos:", 1,
                   kItemRewritten.c_str()},
        IntakeCase{"KilledObject", "K1ABC>APVX:;OBJNAME  _151200z4903.50N/07201.75W-", "Pos:", 1,
                   kKilledRewritten.c_str()},
        IntakeCase{"MessageWithBlanks", "K1ABC>APVX::W2XYZ    :hello{1", "Msg:", 1},
        IntakeCase{"MessageWithSsid", "K1ABC>APVX:W2XYZ-12 :hello", "Msg:", 1},
        IntakeCase{"MessageColonFormWithoutBlanks", "K1ABC>APVX::ABCDEFGHI:no blanks", "Msg:", 1},
        IntakeCase{"Bulletin", "K1ABC>APVX:BLN1     :bulletin text", "Msg:", 1},
        IntakeCase{"ColonAt10WithoutAddresseeIsNoMessage", "K1ABC>APVX:>abcdefgh:x", "New:", 1},
        IntakeCase{"GeneralQuery", "K1ABC>APVX:?vexa?", "Add:", 1},
        IntakeCase{"RawWeatherOf14", "K1ABC>APVX:#0123456789abc", "WX:", 1},
        IntakeCase{"UltimeterOf49", "K1ABC>APVX:$ULTW0000000001FF000027C6276400008A01020000000000",
                   "WX:", 1},
        IntakeCase{"WrongHemisphereIsStatus", "K1ABC>APVX:@092345z4903.50Q/07201.75W>", "New:", 1}),
    [](const auto& p) { return std::string(p.param.name); });

// The rig is new for each test but is kept between the lines of one test, so the later lines meet
// the stations, texts and times that the earlier ones left.
class Intake : public ::testing::Test {
 protected:
  // Finds a call's status entry by its first nine columns, searching from entry 1. The result
  // refers into the table, so a later Run can change what it shows.
  const StatusLine& Status(std::string_view call) {
    for (int i = 1; i <= rig.st.tables.status_count; ++i)
      if (rig.st.tables.status[static_cast<size_t>(i)].Mid(1, 9) == CallKey(call).view())
        return rig.st.tables.status[static_cast<size_t>(i)];
    // Static, so that the reference returned for an absent call stays valid after the function
    // ends.
    static const StatusLine none;
    return none;
  }
  DecodeRig rig;
};

TEST_F(Intake, NewStationsAreAddedAndTagged) {
  // A query ends the intake without a tag of its own.
  EXPECT_EQ(rig.Run("K1ABC>APVX:?VEXA?").tag, "Add:");
  // Entry 0 is the own station, so the first call heard takes entry 1. The count leaves entry 0
  // out and stays 1 when the same call is heard again.
  EXPECT_EQ(rig.IndexOf("K1ABC"), 1);
  EXPECT_EQ(rig.st.core.current_station, 1);
  EXPECT_EQ(rig.Run("K1ABC>APVX:?VEXA?").tag, "VEX");
  EXPECT_EQ(rig.st.tables.count, 1);
}

TEST_F(Intake, TenCharacterSourcesAreKeptByTheirFirstNine) {
  rig.Run("ABCDEFGHIJ>APVX:>status text");
  EXPECT_EQ(rig.IndexOf("ABCDEFGHI"), 1);
  // The table columns hold nine characters, but the parsed source length is still that of the
  // line, 10.
  EXPECT_EQ(rig.st.decode.source_len, 10);
}

TEST_F(Intake, TheSameStatusIsListedOnceButStoredBothTimes) {
  EXPECT_EQ(rig.Run("K1ABC>APVX:>Net tonight").tag, "New:");
  EXPECT_EQ(Status("K1ABC").Trimmed(), "K1ABC     150800 >Net tonight");
  // The stamp is set by hand to tell the two hearings apart: the status entry takes the new
  // 150815, while the chronological list keeps its one line with 150800.
  rig.st.core.local_stamp = "150815 ";
  EXPECT_EQ(rig.Run("K1ABC>APVX:>Net tonight").tag, "STA:");
  EXPECT_EQ(Status("K1ABC").Trimmed(), "K1ABC     150815 >Net tonight");
  EXPECT_EQ(rig.st.tables.chrono_count, 1);
  EXPECT_EQ(rig.st.tables.chrono[1].Trimmed(), "K1ABC     150800 >Net tonight");
  EXPECT_EQ(rig.Run("K1ABC>APVX:>Net at nine").tag, "New:");
  EXPECT_EQ(rig.st.tables.chrono_count, 2);
}

TEST_F(Intake, BeaconsReachTheListOnlyInTheOthrStateOrAsStatus) {
  rig.st.settings.other_bcns = kOn;  // BCNS
  EXPECT_EQ(rig.Run("K1ABC>BEACON:Plain beacon").tag, "New:");
  // The tag "New:" does not show whether a text was listed: the plain beacon gets it too, yet the
  // count stays 0.
  EXPECT_EQ(rig.st.tables.chrono_count, 0);
  EXPECT_EQ(rig.Run("K1ABC>BEACON:>Status").tag, "New:");
  EXPECT_EQ(rig.Run("K1ABC>BEACON:T#005,1,2,3,4,5,00000000").tag, "New:");
  EXPECT_EQ(rig.st.tables.chrono_count, 2);  // ">" and "T" count as status
  rig.st.settings.other_bcns = kOff;         // OTHR
  rig.Run("K1ABC>BEACON:Another beacon");
  EXPECT_EQ(rig.st.tables.chrono_count, 3);
}

TEST_F(Intake, BeaconsToIdAreCountedNotListed) {
  rig.Run("K1ABC>ID:K1ABC/R RELAY/D K1ABC-1/B");
  EXPECT_EQ(rig.st.tables.id_beacons_hour, 1);
  // The rig is in the OTHR state, where a plain beacon to BEACON would be listed, so it is the
  // destination ID that keeps this one out.
  EXPECT_EQ(rig.st.tables.chrono_count, 0);
  // A new status entry keeps the beacon from column 26.
  EXPECT_EQ(Status("K1ABC").Trimmed(), "K1ABC     150800         K1ABC/R RELAY/D K1ABC-1/B");
}

TEST_F(Intake, SpaceFormatListsTheWholeLine) {
  rig.st.settings.space = kOn;
  rig.Run("K1ABC>APVX:no bracket here");
  // In this format the list entry starts with the header itself, without the call column and time
  // stamp of the usual entries.
  EXPECT_EQ(rig.st.tables.chrono[1].Trimmed(), "K1ABC>APVX:no bracket here");
}

TEST_F(Intake, HeadersAndHourlyCountsOfTheStation) {
  rig.Run("K1ABC>APVX,RELAY*,WIDE:>via a digi");
  const int i = rig.IndexOf("K1ABC");
  // The first column of a stored header tells how the station was heard: blank for a frame through
  // a digipeater, "*" once one came direct. The rest is replaced by each of these frames.
  EXPECT_EQ(rig.st.tables.headers[static_cast<size_t>(i)].Trimmed(), " K1ABC>APVX,RELAY*,WIDE:");
  rig.Run("K1ABC>APVX:>direct");
  EXPECT_EQ(rig.st.tables.headers[static_cast<size_t>(i)].Trimmed(), "*K1ABC>APVX:");
  rig.Run("K1ABC>APVX,RELAY*:>via again");
  // Once heard direct, the mark stays.
  EXPECT_EQ(rig.st.tables.headers[static_cast<size_t>(i)].Trimmed(), "*K1ABC>APVX,RELAY*:");
  // The count is kept as a character, offset from the blank: one direct frame and two through
  // RELAY make ' ' + 3, which is '#'.
  EXPECT_EQ(rig.st.tables.hourly[static_cast<size_t>(i)].At(1), ' ' + 3);

  // The relayed frame keeps its gateway as the last digipeater; the "TCPIP" of its path is
  // none, and says that the frame came from the internet.
  rig.Run("GATE1>APVX,WIDE:}W2XYZ>APVX,TCPIP:>relayed");
  EXPECT_EQ(rig.st.tables.headers[static_cast<size_t>(rig.IndexOf("W2XYZ"))].Trimmed(),
            " W2XYZ>APVX,GATE1*: via net");
  // Only the inner sender gets an entry; the gateway that wrapped the frame is not added.
  EXPECT_EQ(rig.IndexOf("GATE1"), -1);
}

TEST_F(Intake, KilledFramesKeepTheirOldHeader) {
  rig.Run("K1ABC>APVX:;OBJNAME  _151200z4903.50N/07201.75W-");
  // Entry 1 was made by this same frame, so the old header is still the blank one.
  EXPECT_TRUE(rig.st.tables.headers[1].IsBlank());
  EXPECT_TRUE(rig.st.decode.killed);
}

TEST_F(Intake, SpclDestinationsFlagTheStation) {
  rig.Run("K1ABC>SPCL:>special event");
  // Column 10 is the flag column between the nine-column call and the mark at column 11.
  EXPECT_EQ(rig.st.tables.lines[1].At(10), 'S');
}

TEST_F(Intake, TheLoopGuardStaysOnOnceTripped) {
  const std::string pad(70, 'x');
  EXPECT_EQ(rig.Run("K1ABC>APVX:>" + pad + "- <").tag, "New:");  // trips it, is decoded
  EXPECT_TRUE(rig.st.decode.loop_guard);
  // Taken after the tripping frame, which is itself listed. The two "HRD:" frames must leave this
  // count alone, while an ordinary short frame still gets through with the guard on.
  const int chrono = rig.st.tables.chrono_count;
  EXPECT_EQ(rig.Run("K1ABC>APVX:>" + pad + "ab-<cd").tag, "HRD:");
  EXPECT_EQ(rig.Run("K1ABC>VEXAW:>short").tag, "HRD:");
  EXPECT_EQ(rig.st.tables.chrono_count, chrono);
  EXPECT_EQ(rig.Run("K1ABC>APVX:>still decoded").tag, "New:");
}

TEST_F(Intake, PingSoundsCqAtMostEveryTenSeconds) {
  rig.st.settings.cw_enabled = kOff;  // no Morse announcement of new status texts
  rig.Run("K1ABC>APVX:>here");
  rig.tp.speaker.Clear();
  rig.Run("K1ABC>APVX:Ping! anyone");
  EXPECT_FALSE(rig.tp.speaker.tones().empty());
  // The ping sounded but did not replace the stored status text.
  EXPECT_EQ(rig.st.tables.status[1].Mid(18, 5), ">here");
  rig.tp.speaker.Clear();
  rig.tp.clock.Advance(5);
  EXPECT_EQ(rig.Run("K1ABC>APVX:?CQ? anyone").tag, "New:");  // too soon: a status text
  EXPECT_TRUE(rig.tp.speaker.tones().empty());
  // This makes 11 seconds since the ping that sounded, but only 6 since the refused call. The
  // second call sounds, so a refused one does not start the wait again.
  rig.tp.clock.Advance(6);
  rig.Run("K1ABC>APVX:?CQ? again");
  EXPECT_FALSE(rig.tp.speaker.tones().empty());
}

TEST_F(Intake, RemoteTransmitOffNeedsTheGuardNumberHourAndDay) {
  // Clock 12:00 on the 15th; 012 x 010 = 120.
  const std::string frame = "K1ABC>APVX:xVEXAM>aaaa012bbbb12cccc010dddd15";
  EXPECT_EQ(rig.st.settings.xmt_off_guard, 0);
  rig.Run(frame);
  EXPECT_EQ(rig.st.settings.xmt, kOn);  // no guard number: never accepted
  // The text is shown on the screen even though the command was refused.
  EXPECT_NE(rig.Row(12).find("xVEXAM>"), std::string::npos);
  rig.st.settings.xmt_off_guard = 121;
  rig.Run(frame);
  EXPECT_EQ(rig.st.settings.xmt, kOn);
  rig.st.settings.xmt_off_guard = 120;
  // The guard number now fits the product, so the hour 13 against the clock's 12 is the one thing
  // wrong. The accepted frame has to come last, since nothing here turns transmitting on again.
  rig.Run("K1ABC>APVX:xVEXAM>aaaa012bbbb13cccc010dddd15");  // another hour
  EXPECT_EQ(rig.st.settings.xmt, kOn);
  rig.Run(frame);
  EXPECT_EQ(rig.st.settings.xmt, kOff);
  EXPECT_EQ(rig.st.core.net_minimize_time, rig.tp.clock.Timer());
}

TEST_F(Intake, OwnFrameDigipeatedInTheSpaceFormatCongratulates) {
  rig.st.settings.space = kOn;
  rig.st.settings.pos_interval_s = 30;
  rig.Run("N0CALL>APVX,RELAY*:>from me");
  EXPECT_NE(rig.Row(24).find("CONGRATS!!!"), std::string::npos);
  EXPECT_FALSE(rig.tp.speaker.tones().empty());
  // Once a digipeater has repeated the own frame, both intervals go straight to max_gap.
  EXPECT_EQ(rig.st.settings.pos_interval_s, rig.st.settings.max_gap);
  EXPECT_EQ(rig.st.settings.status_interval_s, rig.st.settings.max_gap);

  // A second rig, because the first already has the message on its screen and the long intervals.
  // Heard without a "*" in the path, the own frame changes nothing: the position interval keeps
  // its starting value of 30.
  DecodeRig direct;
  direct.st.settings.space = kOn;
  const Outcome from_me = direct.Run("N0CALL>APVX:>from me");
  EXPECT_EQ(direct.Row(24).find("CONGRATS"), std::string::npos);
  EXPECT_EQ(direct.st.settings.pos_interval_s, 30);
  EXPECT_EQ(from_me.tag, "My:");
}

TEST_F(Intake, ConnectLinesAndDeviceLinesAddNoStation) {
  rig.Run("*** CONNECTED to K1ABC");
  rig.st.settings.gps_shares_tnc = -1;
  rig.Run("$GPGGA,120000,4903.50,N,07201.75,W,1,05");
  EXPECT_EQ(rig.st.core.current_station, 0);  // the GPS sentence is the own position
  EXPECT_EQ(rig.st.tables.count, 0);
}

TEST_F(Intake, MasterRepeatsLanFramesToZip) {
  auto port = std::make_unique<testing_support::FakeSerialPort>();
  // The rig takes over the port in the next line; this plain pointer is only for reading what was
  // written and is valid as long as the rig keeps the port.
  testing_support::FakeSerialPort* tnc = port.get();
  rig.st.radio.tnc_port = std::move(port);
  rig.st.settings.master_ziplan = 1;
  EXPECT_EQ(rig.Run("K1ABC>AIR:>lan frame").tag, "New:");  // decoded as it came
  // The copy is wrapped as a relayed frame with "}", its destination AIR changed to ZIP, and ended
  // with a CR. The frame to APVX below is not copied.
  EXPECT_EQ(tnc->written, "}K1ABC>ZIP:>lan frame\r");
  tnc->written.clear();
  rig.Run("K1ABC>APVX:>radio frame");
  EXPECT_EQ(tnc->written, "");
  // Received bytes never command the TNC: a Ctrl-C (or any control character) in a relayed
  // frame is left out of the copy.
  rig.Run(
      "K1ABC>AIR:>lan\x03 fr\x1b\x7f"
      "ame");
  // The literal above is split after \x7f because a hex escape takes in every hex digit that
  // follows, and the "a" of "ame" is one.
  EXPECT_EQ(tnc->written, "}K1ABC>ZIP:>lan frame\r");
}

TEST_F(Intake, DgpsCorrectionsGoToTheGpsPort) {
  auto port = std::make_unique<testing_support::FakeSerialPort>();
  testing_support::FakeSerialPort* gps = port.get();
  rig.st.radio.second_port = std::move(port);
  rig.st.settings.gps_other_port = kOn;
  rig.st.settings.dgps = kOn;
  rig.st.settings.other_bcns = kOn;
  // The 19 digits put the "." at character 20. The table row DgpsWithoutPoint has an "8" there and
  // ends with accept 0.
  const Outcome o = rig.Run("K1ABC>DGPS:0123456789012345678.9correction");
  EXPECT_EQ(gps->written, "0123456789012345678.9correction");
  EXPECT_EQ(o.accept, 1);  // a "." at information character 20
  EXPECT_NE(rig.Row(1).find("DGPS ACTIVE ON FREQ"), std::string::npos);
}

TEST_F(Intake, WeatherQueriesBringAWeatherStationsReportForward) {
  // Column 37 of the own line is the symbol; "_" in place of "-" makes this a weather station.
  rig.st.tables.lines[0].SetChar(37, '_');
  const float now = rig.tp.clock.Timer();
  rig.Run("K1ABC>APVX:?WX?");
  // The query is not answered at once: the next position report is moved to a moment within the
  // coming 30 seconds, so the test checks a range. The query is not kept as a status text either.
  EXPECT_GE(rig.st.radio.next_pos_time, now);
  EXPECT_LT(rig.st.radio.next_pos_time, now + 30);
  EXPECT_EQ(rig.st.tables.status_count, 0);
}

TEST_F(Intake, AutospaceNotesTheSpaceDigipeater) {
  rig.st.settings.autospace = kOn;
  rig.st.settings.cw_enabled = kOff;  // no Morse (and no time passing) for the new texts
  // K1ABC is the first call of the path, and a frame it sends itself counts as hearing the
  // digipeater. W2XYZ is not in the path, so the time stays 0 after its frame.
  rig.st.settings.unproto_path = " VIA K1ABC/WIDE";
  rig.tp.clock.Advance(7);
  rig.Run("W2XYZ>APVX:>not it");
  EXPECT_EQ(rig.st.decode.space_digi_heard_time, 0);
  rig.Run("K1ABC>APVX:>the digipeater");
  EXPECT_EQ(rig.st.decode.space_digi_heard_time, rig.tp.clock.Timer());
}

TEST_F(Intake, ChainedHeadersTakeTheLastDestination) {
  // With this TNC type the path can come as a chain of ">". RELAY and WIDE are passed over and
  // SPCL, the last before the colon, is taken; the ">" after the colon belongs to the text.
  rig.st.settings.tnc_type = -1;
  rig.Run("K1ABC>RELAY>WIDE>SPCL:>chained");
  EXPECT_EQ(rig.st.decode.destination.Trimmed(), "SPCL");
}

// The "-" in APVX-1 is the fifth character and ends the name, and the comma in "AP," is the third
// and ends it too. In "A-B" the "-" is only the second, so it stays. Without punctuation the name
// is cut at six characters: APVXXYZW gives APVXXY.
TEST_F(Intake, DestinationsEndAtPunctuationFromTheirThirdCharacter) {
  struct Case {
    const char* line;
    const char* destination;
  } cases[] = {{"K1ABC>APVX-1,WIDE:>x y", "APVX"},
               {"K1ABC>AP,WIDE:>x y", "AP"},
               {"K1ABC>A-B,WIDE:>x y", "A-B"},
               {"K1ABC>APVXXYZW:>x y", "APVXXY"},
               {"K1ABC>ID:>x y", "ID"}};
  for (const Case& c : cases) {
    rig.Run(c.line);
    EXPECT_EQ(rig.st.decode.destination.Trimmed(), c.destination) << c.line;
  }
}

}  // namespace
}  // namespace vexa::decode_test
