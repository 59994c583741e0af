// Two stations on one simulated channel exchange a message: the receiver acknowledges it at
// once, the sender marks its line acknowledged and stops retrying it.
#include <gtest/gtest.h>

#include <string>

#include "radio_support.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/Tnc.h"

namespace radio_e2e {
namespace {

constexpr const char* kShortInit = "ECHO OFF\r\nAUTOLF OFF\r\nSCREENLN 0\r\n";

void Start(RealStation& s) {
  s.dir.Write("SYSTEM/initTAPR.TNC", kShortInit);
  vexa::OpenPorts(s.st);
  vexa::FlushTnc(s.st);
}

TEST(MessagingE2e, MessageIsAcknowledgedAtOnceAndNoLongerRetried) {
  const std::string channel = UniqueChannel("messages");
  TncSim sim_a({"--tcp", "0", "--channel", channel});
  TncSim sim_b({"--tcp", "0", "--channel", channel});
  const int port_a = sim_a.TcpPort(), port_b = sim_b.TcpPort();
  ASSERT_GT(port_a, 0);
  ASSERT_GT(port_b, 0);
  RealStation a("tcp:127.0.0.1:" + std::to_string(port_a), "N3XQA-9");
  RealStation b("tcp:127.0.0.1:" + std::to_string(port_b), "N3XQB-5");
  Start(a);
  Start(b);
  ASSERT_NE(a.st.radio.tnc_port, nullptr);
  ASSERT_NE(b.st.radio.tnc_port, nullptr);

  vexa::MessageState& out = a.st.messaging;
  const vexa::MessageState& in = b.st.messaging;
  ASSERT_TRUE(vexa::AddOutgoing(a.st, "To ", "N3XQB-5", "Dinner at eight?", "0"));
  ASSERT_TRUE(vexa::AddOutgoing(a.st, "To ", "N3XQB-5", "Bring the antenna", "1"));
  vexa::MessageSender(a.st, "");

  ASSERT_TRUE(b.ReceiveUntil([&] { return in.in_count >= 1; }, 10)) << "B never got it";
  EXPECT_EQ(in.received[1], "N3XQA-9  :Dinner at eight?{0");
  EXPECT_EQ(in.last_ack, ":N3XQA-9  :ack0");

  // A hears the ack, marks the line and sends the next one to B at once.
  ASSERT_TRUE(a.ReceiveUntil([&] { return vexa::IsAcknowledged(out.outgoing[1]); }, 10))
      << "A never saw the ack";
  EXPECT_EQ(out.outgoing[1].substr(0, 18), "To N3XQB-5  *ACK* ");
  ASSERT_TRUE(b.ReceiveUntil([&] { return in.in_count >= 2; }, 10));
  EXPECT_EQ(in.received[2], "N3XQA-9  :Bring the antenna{1");
  ASSERT_TRUE(a.ReceiveUntil([&] { return vexa::IsAcknowledged(out.outgoing[2]); }, 10));

  // Nothing is left to retry: the sender sends nothing more and B hears no duplicate.
  a.st.core.last_key = "X";
  vexa::MessageSender(a.st, "");
  EXPECT_FALSE(b.ReceiveUntil([&] { return in.duplicates[1] > 0 || in.duplicates[2] > 0; }, 2));
  EXPECT_EQ(in.in_count, 2);
}

}  // namespace
}  // namespace radio_e2e
