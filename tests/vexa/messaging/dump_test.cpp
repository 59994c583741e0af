// The messaging sections of the state dump: each table with its count and its records.
#include <gtest/gtest.h>

#include <string>

#include "MessageRig.h"
#include "common/ScreenText.h"

namespace vexa::messaging_test {
namespace {

TEST(MessagingDump, EveryTableHasItsSection) {
  MessageRig rig;
  AddOutgoing(rig.st, "To ", "N3XQB", "Hello there", "0");
  // A fixed time, so that the OUTTIMES record can be compared as text.
  rig.st.messaging.next_send[1] = 43210.5f;
  // The addressee decides the section: the station's own call goes to RECEIVED, another station to
  // TRAFFIC and BLN1 to BULLETINS.
  rig.Hear("N3XQC>VEXA:N0CALL   :Hi{2");
  rig.Hear("N3XQC>VEXA:N3XQD    :Traffic");
  rig.Hear("N3XQC>VEXA:BLN1     :Bulletin");
  const std::string dump = DumpMessagingSections(rig.st);
  // Most sections begin with a record 0, but TRAFFIC begins at 1 and goes on past its count with
  // blank slots. Traffic records are padded to 80 characters and bulletins to 86.
  const std::string expected_parts[] = {
      "OUTGOING 1\n0 \n1 To N3XQB    :Hello there{0\n",
      "OUTTIMES 1\n0 0 0\n1 43210.5 8\n",
      "RECEIVED 1\n0 \n1 N3XQC    :Hi{2\n",
      "DUPLICATES 1\n0 0\n1 0\n",
      "TRAFFIC 1\n1 " + common::PadTo("N3XQC>N3XQD:Traffic", 80) + "\n2 " + std::string(80, ' '),
      "BULLETINS 1\n0 " + std::string(86, ' ') + "\n1 " +
          common::PadTo("N3XQC> BLN1 :Bulletin", 86),
  };
  for (const std::string& part : expected_parts)
    EXPECT_NE(dump.find(part), std::string::npos) << part << "\nin\n" << dump;
}

}  // namespace
}  // namespace vexa::messaging_test
