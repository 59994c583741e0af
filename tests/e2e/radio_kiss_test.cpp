// The station on a KISS TNC over TCP: the stand-in in its KISS mode carries the station's
// frames onto the shared channel and the frames of another station back; a TNC that goes away
// and comes back is reconnected without losing the station table.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "radio_support.h"
#include "vexa/core/Positions.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"

namespace radio_e2e {
namespace {

constexpr const char* kShortInit = "ECHO OFF\r\nAUTOLF OFF\r\nSCREENLN 0\r\n";

// Sets a text-mode TNC up as the station's initialisation file does.
void Quiet(TcpClient& c) {
  c.Send("\x03");
  c.Send("ECHO OFF\rAUTOLF OFF\r");
  c.ReadUntil("AUTOLF was ON\r\ncmd:");
}

int IndexOf(const vexa::Station& st, const std::string& call) {
  const vexa::CallKey key(call);
  for (int i = 1; i <= st.tables.count; ++i)
    if (st.tables.lines[static_cast<size_t>(i)].Mid(1, 9) == key.view()) return i;
  return -1;
}

vexa::LatLon PositionOf(const vexa::Station& st, const std::string& call) {
  const int i = IndexOf(st, call);
  if (i < 0) return {};
  return vexa::ReadPositionText(st.tables.lines[static_cast<size_t>(i)].Mid(19, 18));
}

TEST(RadioKiss, StationHearsAndIsHeardThroughAKissTncAndSurvivesItsRestart) {
  const std::string channel = UniqueChannel("kiss");
  auto kiss =
      std::make_unique<TncSim>(std::vector<std::string>{"--kiss-tcp", "0", "--channel", channel});
  TncSim other({"--tcp", "0", "--channel", channel, "--mycall", "N3XQB-7"});
  const int kiss_port = kiss->TcpPort();
  ASSERT_GT(kiss_port, 0);
  TcpClient op(other.TcpPort());
  ASSERT_TRUE(op.connected());
  op.ReadUntil("cmd:");
  Quiet(op);

  RealStation station("kiss-tcp:127.0.0.1:" + std::to_string(kiss_port));
  station.dir.Write("SYSTEM/initTAPR.TNC", kShortInit);
  vexa::Station& st = station.st;
  vexa::OpenPorts(st);
  ASSERT_NE(st.radio.tnc_port, nullptr);
  vexa::FlushTnc(st);
  // The path read-back and the liveness check answer as a text-mode TNC does.
  EXPECT_TRUE(vexa::EnterCommandMode(st));
  EXPECT_EQ(vexa::ReadTncPath(st), " VIA RELAY,WIDE");
  vexa::TncCommand(st, "conv");

  // The own beacon goes out from MYCALL through the configured path.
  vexa::SendPacket(st, vexa::PacketType::kChecked, "!3858.50N/07629.40W-Beacon via KISS");
  EXPECT_EQ(op.ReadUntil("KISS\r"),
            "N3XQA-9>VEXA,RELAY,WIDE:!3858.50N/07629.40W-Beacon via KISS\r");

  // Another station's plain, today's compressed and Mic-E reports land at their positions.
  op.Send("UN APVX VIA WIDE2-1\rconv\r!3859.12N/07629.45W>Plain\r");
  ASSERT_TRUE(station.ReceiveUntil([&] { return IndexOf(st, "N3XQB-7") > 0; }, 5));
  EXPECT_NEAR(PositionOf(st, "N3XQB-7").lat, 38 + 59.12 / 60, 1e-6);
  EXPECT_TRUE(station.ViewHas("N3XQB-7>APVX,WIDE2-1:!3859.12N/07629.45W>Plain"));
  op.Send(
      "\x03"
      "MYCALL N3XQC\rconv\r=/5L!!<*e7>7P[\r");
  ASSERT_TRUE(station.ReceiveUntil([&] { return IndexOf(st, "N3XQC") > 0; }, 5));
  EXPECT_NEAR(PositionOf(st, "N3XQC").lat, 49.5, 1e-6);
  EXPECT_NEAR(PositionOf(st, "N3XQC").lon, 72.75, 1e-6);
  op.Send(
      "\x03"
      "MYCALL N3XQD-9\rUN S32U6T\rconv\r`d0](<O>/`\"4T}_%\r");
  ASSERT_TRUE(station.ReceiveUntil([&] { return IndexOf(st, "N3XQD-9") > 0; }, 5));
  EXPECT_NEAR(PositionOf(st, "N3XQD-9").lat, 33 + 25.64 / 60, 1e-6);

  // The KISS TNC goes away; the station runs on; a new one on the same port is found again.
  kiss.reset();
  const int stations = st.tables.count;
  kiss = std::make_unique<TncSim>(std::vector<std::string>{
      "--kiss-tcp", "127.0.0.1:" + std::to_string(kiss_port), "--channel", channel});
  ASSERT_EQ(kiss->TcpPort(), kiss_port);
  op.Send(
      "\x03"
      "MYCALL N3XQE\rUN APVX\rconv\r");
  auto next_send = std::chrono::steady_clock::now();
  ASSERT_TRUE(station.ReceiveUntil(
      [&] {
        // Every half second until the link is up again.
        if (std::chrono::steady_clock::now() >= next_send) {
          op.Send(">back again\r");
          next_send += std::chrono::milliseconds(500);
        }
        return IndexOf(st, "N3XQE") > 0;
      },
      10));
  EXPECT_EQ(st.tables.count, stations + 1) << "the table survived the lost link";
  EXPECT_GT(IndexOf(st, "N3XQB-7"), 0);
}

}  // namespace
}  // namespace radio_e2e
