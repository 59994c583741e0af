// The station on a real software TNC: Debian's Dire Wolf with its KISS TCP port, its audio
// read from a recording that Dire Wolf's own packet generator made of a few reports, its
// transmitter a null device whose frames it prints. Skipped where the package is missing.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "radio_support.h"
#include "vexa/core/Positions.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"

namespace radio_e2e {
namespace {

int IndexOf(const vexa::Station& st, const std::string& call) {
  const vexa::CallKey key(call);
  for (int i = 1; i <= st.tables.count; ++i)
    if (st.tables.lines[static_cast<size_t>(i)].Mid(1, 9) == key.view()) return i;
  return -1;
}

TEST(RadioDireWolf, StationHearsWhatTheSoftwareTncDecodesAndSendsThroughIt) {
  if (::access(kDireWolf, X_OK) != 0 || ::access(kGenPackets, X_OK) != 0)
    GTEST_SKIP() << "the Debian package direwolf is not installed";
  testing_support::TempDir dir;
  dir.Write("frames.txt",
            "N3XQB-7>APVX,WIDE1-1:!3859.12N/07629.45W>Plain\n"
            "N3XQC>APVX:=/5L!!<*e7>7P[\n"
            "N3XQD-9>S32U6T:`d0](<O>/`\"4T}_%\n");
  const std::string wav = (dir.path() / "frames.wav").string();
  const std::string gen = std::string(kGenPackets) + " -r 44100 -o " + wav + " " +
                          (dir.path() / "frames.txt").string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(gen.c_str()), 0);
  const int port = FreeTcpPort();
  dir.Write("dw.conf",
            "ADEVICE stdin null\nARATE 44100\nCHANNEL 0\nMYCALL N0CALL\nMODEM 1200\n"
            "AGWPORT 0\nKISSPORT " +
                std::to_string(port) + "\n");
  DireWolf dw((dir.path() / "dw.conf").string());
  ASSERT_TRUE(dw.WaitFor("Ready to accept KISS TCP", 10000)) << dw.printed();

  RealStation station("kiss-tcp:127.0.0.1:" + std::to_string(port));
  station.dir.Write("SYSTEM/initTAPR.TNC", "ECHO OFF\r\nAUTOLF OFF\r\n");
  vexa::Station& st = station.st;
  vexa::OpenPorts(st);
  vexa::FlushTnc(st);
  ASSERT_TRUE(dw.WaitFor("Attached to KISS TCP client", 5000)) << dw.printed();

  // The own beacon: Dire Wolf sends it with the path UNPROTO set.
  vexa::SendPacket(st, vexa::PacketType::kChecked, "!3858.50N/07629.40W-Beacon via KISS");
  EXPECT_TRUE(dw.WaitFor("N3XQA-9>VEXA,RELAY,WIDE:!3858.50N/07629.40W-Beacon via KISS", 5000))
      << dw.printed();

  // The recording plays into Dire Wolf; what it decodes lands in the table.
  const std::string audio = ReadFile(wav);
  std::thread player([&] {
    size_t done = 0;
    while (done < audio.size()) {
      const ssize_t n = ::write(dw.audio(), audio.data() + done, audio.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  });
  const bool heard = station.ReceiveUntil(
      [&] {
        return IndexOf(st, "N3XQB-7") > 0 && IndexOf(st, "N3XQC") > 0 && IndexOf(st, "N3XQD-9") > 0;
      },
      20);
  player.join();
  ASSERT_TRUE(heard) << dw.printed();
  auto lat = [&](const std::string& call) {
    return vexa::ReadPositionText(
               st.tables.lines[static_cast<size_t>(IndexOf(st, call))].Mid(19, 18))
        .lat;
  };
  EXPECT_NEAR(lat("N3XQB-7"), 38 + 59.12 / 60, 1e-6);
  EXPECT_NEAR(lat("N3XQC"), 49.5, 1e-6);
  EXPECT_NEAR(lat("N3XQD-9"), 33 + 25.64 / 60, 1e-6);
}

}  // namespace
}  // namespace radio_e2e
