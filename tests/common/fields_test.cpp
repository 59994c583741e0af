// Comma fields and DOS lines: the reader and writer round trip, quoting and line ends.
#include <gtest/gtest.h>

#include "common/Fields.h"

namespace {
using common::FieldReader;
using common::FieldWriter;

TEST(Fields, WriterQuotesTextsAndWritesShortestNumbers) {
  FieldWriter w;
  w.Text("COM1:").Number(-1).Number(38.5).Number(-.25).Text("").Number(1800);
  EXPECT_EQ(w.line(), "\"COM1:\",-1,38.5,-.25,\"\",1800");
}

TEST(Fields, ReaderTakesQuotedUnquotedAndBlanksAroundFields) {
  FieldReader r("\"COM1:\",\"TNC\"\r\n -1 , 4800 ,ECHO \r\n\"a,b\" junk, x\r\n");
  EXPECT_EQ(r.ReadText(), "COM1:");
  EXPECT_EQ(r.ReadText(), "TNC");
  EXPECT_DOUBLE_EQ(r.ReadNumber(), -1);
  EXPECT_EQ(r.ReadText(), "4800");
  EXPECT_EQ(r.ReadText(), "ECHO");
  EXPECT_EQ(r.ReadText(), "a,b");  // a quoted comma is text
  EXPECT_EQ(r.ReadText(), "x");
  EXPECT_FALSE(r.past_end());
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadText(), "");
  EXPECT_TRUE(r.past_end());
}

TEST(Fields, FieldsRunAcrossLinesAndLinesTakeTheRest) {
  // A file from another layout is read field by field into the wrong places: fields are a
  // stream, and a line read takes what is left of the current line.
  FieldReader r(" 1800 , Maximum seconds between packets\r\n VIA RELAY\r\n1,2\r\n3\r\n");
  EXPECT_DOUBLE_EQ(r.ReadNumber(), 1800);
  EXPECT_EQ(r.ReadText(), "Maximum seconds between packets");
  EXPECT_EQ(r.ReadLine(), " VIA RELAY");
  EXPECT_DOUBLE_EQ(r.ReadNumber(), 1);
  EXPECT_EQ(r.ReadLine(), "2");
  EXPECT_DOUBLE_EQ(r.ReadNumber(), 3);
}

TEST(Fields, RoundTripOfEveryKindOfValue) {
  FieldWriter w;
  const float values[] = {0, -1, 1800, 38.5f, -76.61f, 0.1f, 1e-5f, 1234567};
  for (float v : values) w.Number(v);
  w.Text("xx\\Name:  Your name\\").Text(" VIA RELAY,WIDE");
  FieldReader r(w.line() + "\r\n");
  for (float v : values) EXPECT_EQ(static_cast<float>(r.ReadNumber()), v);
  EXPECT_EQ(r.ReadText(), "xx\\Name:  Your name\\");
  EXPECT_EQ(r.ReadText(), " VIA RELAY,WIDE");  // blanks inside quotes are kept
}

TEST(Fields, DosLinesAndTheEndOfFileMark) {
  EXPECT_EQ(common::SplitDosLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(common::SplitDosLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(common::SplitDosLines("a\r\n\x1aignored"), std::vector<std::string>{"a"});
  FieldReader r("x\r\n\x1a\r\n");
  EXPECT_EQ(r.ReadLine(), "x");
  EXPECT_TRUE(r.AtEnd());
}

}  // namespace
