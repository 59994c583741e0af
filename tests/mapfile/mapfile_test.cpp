// Reading and writing map files: the three variants, byte-identical round trips, labels, and
// the errors of files that cannot be read.
#include <gtest/gtest.h>

#include "mapfile/MapFile.h"
#include "mapfile/PointCode.h"

namespace {
using mapfile::FormatMap;
using mapfile::MapPoint;
using mapfile::ParseMap;
using mapfile::Variant;

// The result of EncodePoint is dereferenced at once, so callers must pass a point the code can
// hold: X from 0 to 3663 and Y from 0 to 1831. For 95,17 the split is 95 = 5*16+15 and 17 = 2*8+1,
// which gives the characters 27+5, 27+2 and 27+15*8+1, that is 32, 29 and 148.
std::string Code(int x, int y) {
  return *mapfile::EncodePoint(x, y);
}

// The last line gets its CR LF too, which is why the unended case of the round trip has to cut two
// characters off again.
std::string Dos(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

const std::string kHeader =
    Dos({" 39.5 ,", " 77.5 ,", " 240 ,Pixels per degree", " 37.41667 ,LAT of CENTER",
         " 74.35 ,LON of CENTER", " 125 ,Map range from center", " 1 ,Reserved"});

// The code of 95,17 begins with a blank, as the separator and the end marker do, so reading this
// fixture also shows that a leading blank alone does not make a line a separator.
std::string CompressedFixture() {
  return kHeader +
         Dos({"Compressed", " 0,0", " 3 ,Chesapeake shore", Code(95, 17), Code(100, 200),
              Code(2000, 44), " 0,0", " 6 ,County line", Code(1200, 300), Code(1210, 310), " 0,-1",
              "0,Labels follow", "Annapolis,38.978,76.491,16", "$/9Home,39.290,76.612,4"});
}

// The point -5,20 is here because only the text form can hold it; the conversion test relies on it
// to make the coded form fail.
std::string NormalFixture() {
  return kHeader +
         Dos({"ASCII", "0,0", " 3 ,Chesapeake shore", "95,17", "100,200", "-5,20", "0,0",
              " 12 ,Road", "1200,300", " 0,-1", "0,Labels follow", "Annapolis,38.978,76.491,16"});
}

// A whole feature stands on one line: the colour, a comma, then the codes of three characters each
// with nothing between them. "15," is a feature without points and still has to give an entry.
std::string LineFormatFixture() {
  return kHeader + Dos({"LineFormat", "3," + Code(95, 17) + Code(100, 200) + Code(2000, 44),
                        "6," + Code(1200, 300), "15,", "-1,Labels", "Annapolis,38.978,76.491,16"});
}

TEST(MapFileTest, ReadsTheThreeVariants) {
  const auto c = ParseMap(CompressedFixture());
  ASSERT_TRUE(c.problem.ok()) << c.problem.what;
  EXPECT_EQ(c.map.variant(), Variant::kCompressed);
  EXPECT_FLOAT_EQ(c.map.origin_lat(), 39.5f);
  EXPECT_FLOAT_EQ(c.map.origin_lon(), 77.5f);
  EXPECT_FLOAT_EQ(c.map.ppd(), 240);
  EXPECT_EQ(c.map.header[mapfile::kPpd].comment, "Pixels per degree");
  // A feature starts with an entry whose X is 0 and whose Y is the colour, so {0, 3} is not a
  // place on the map but the start of a feature of colour 3.
  EXPECT_EQ(c.map.points,
            (std::vector<MapPoint>{
                {0, 3}, {95, 17}, {100, 200}, {2000, 44}, {0, 6}, {1200, 300}, {1210, 310}}));
  EXPECT_EQ(c.map.feature_names, (std::vector<std::string>{"Chesapeake shore", "County line"}));
  // Two feature starts and five points make seven entries, and the end marker is the eighth.
  EXPECT_EQ(c.map.entry_count(), 8);  // the end marker counts
  ASSERT_EQ(c.map.labels.size(), 2u);
  EXPECT_EQ(c.map.labels[1].label.name, "$/9Home");
  EXPECT_FLOAT_EQ(c.map.labels[1].label.lat, 39.29f);
  EXPECT_FLOAT_EQ(c.map.labels[1].label.range, 4);

  const auto n = ParseMap(NormalFixture());
  ASSERT_TRUE(n.problem.ok()) << n.problem.what;
  EXPECT_EQ(n.map.variant(), Variant::kNormal);
  EXPECT_EQ(n.map.points,
            (std::vector<MapPoint>{{0, 3}, {95, 17}, {100, 200}, {-5, 20}, {0, 12}, {1200, 300}}));

  const auto l = ParseMap(LineFormatFixture());
  ASSERT_TRUE(l.problem.ok()) << l.problem.what;
  EXPECT_EQ(l.map.points,
            (std::vector<MapPoint>{
                {0, 3}, {95, 17}, {100, 200}, {2000, 44}, {0, 6}, {1200, 300}, {0, 15}}));
  // LineFormat carries no names, yet there is one for each feature start, so names and features
  // can still be paired by position.
  EXPECT_EQ(l.map.feature_names.size(), 3u);
  EXPECT_EQ(l.map.labels.size(), 1u);
}

TEST(MapFileTest, AFileReadAndWrittenAgainIsIdentical) {
  std::string lf_only = NormalFixture();
  // Erasing one character at the found place drops the CR and keeps the LF. Each pass removes a
  // pair, so the loop ends when none is left.
  for (size_t p; (p = lf_only.find("\r\n")) != std::string::npos;) lf_only.erase(p, 1);
  std::string unended = LineFormatFixture();
  unended.resize(unended.size() - 2);
  const std::string texts[] = {
      CompressedFixture(),         NormalFixture(), LineFormatFixture(), lf_only, unended,
      CompressedFixture() + "\x1a"};
  for (const std::string& text : texts) {
    const auto r = ParseMap(text);
    ASSERT_TRUE(r.problem.ok()) << r.problem.what;
    const auto w = FormatMap(r.map, r.map.variant());
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.text, text);
  }
}

TEST(MapFileTest, ConvertsBetweenVariants) {
  const auto c = ParseMap(CompressedFixture()).map;
  // A Compressed map saved Normal says "ASCII" on line 8.
  const auto normal = FormatMap(c, Variant::kNormal);
  EXPECT_NE(normal.text.find("\r\nASCII\r\n0,0\r\n 3 ,Chesapeake shore\r\n95,17\r\n"),
            std::string::npos);
  const auto back = ParseMap(normal.text).map;
  EXPECT_EQ(back.points, c.points);
  EXPECT_EQ(back.feature_names, c.feature_names);
  // Going through Normal and back must lose nothing: the header comments, names and label texts
  // all have to return exactly as the fixture had them.
  EXPECT_EQ(FormatMap(back, Variant::kCompressed).text, CompressedFixture());

  // LineFormat: no names, the colour without blanks, the fixed end line.
  const auto lf = FormatMap(c, Variant::kLineFormat);
  EXPECT_NE(lf.text.find("\r\nLineFormat\r\n3," + Code(95, 17)), std::string::npos);
  EXPECT_NE(lf.text.find("\r\n-1,Labels\r\nAnnapolis,"), std::string::npos);

  // Negative points cannot be coded: nothing is written.
  const auto n = ParseMap(NormalFixture()).map;
  const auto bad = FormatMap(n, Variant::kCompressed);
  EXPECT_FALSE(bad.ok);
  // Entries are counted from 1 and feature starts count too: {0, 3}, 95,17 and 100,200 come first,
  // so -5,20 is number 4.
  EXPECT_EQ(bad.bad_point, 4);
  EXPECT_TRUE(bad.text.empty());

  // A feature of a negative colour cannot be written LineFormat: its line would read back as
  // the end marker and the labels after it as bad lines.
  auto negative = c;
  // The first entry has X 0, so its Y is a colour; setting it to -1 would make the line begin with
  // "-1,", just like the end line.
  negative.points.front().y = -1;
  const auto refused = FormatMap(negative, Variant::kLineFormat);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.bad_point, 1);
  EXPECT_TRUE(refused.text.empty());
}

// The separator of Compressed is the whole line " 0,0": without its blank it is a point.
TEST(MapFileTest, CompressedSeparatorWithoutItsBlankIsAPoint) {
  // Read as a code, "0,0" is the characters 48, 44, 48, or 21, 17, 21 after taking off 27. The
  // last one splits into 2*8+5, so X is 21*16+2 = 338 and Y is 17*8+5 = 141.
  const auto r = ParseMap(kHeader + Dos({"Compressed", " 0,0", " 3 ,x", "0,0", " 0,-1", "0,"}));
  ASSERT_TRUE(r.problem.ok()) << r.problem.what;
  EXPECT_EQ(r.map.points, (std::vector<MapPoint>{{0, 3}, {338, 141}}));
}

TEST(MapFileTest, NewMapAndEditedValuesAreWrittenInTheirPrintedForm) {
  // Only the origin, the scale and the title are given; the centre and range lines are derived.
  // The expected centre latitude is 500/240 = 2.08333 degrees below 39.5, and the longitude
  // 756/240 = 3.15 degrees below 77.5.
  auto m = mapfile::NewMapFile(39.5f, 77.5f, 240, "NEW Map made by KORVEL...");
  m.points = {{0, 14}, {10, 20}};
  m.feature_names = {"1"};
  m.labels.push_back({{"Baltimore", 39.2904f, 76.6122f, 8}, "", "", ""});
  const auto w = FormatMap(m, Variant::kNormal);
  EXPECT_EQ(w.text,
            Dos({" 39.5 ,", " 77.5 ,", " 240 ,Pixels per degree", " 37.41667 ,LAT of CENTER",
                 " 74.35 ,LON of CENTER", " 125 ,Map range from center", " 1 ,Reserved",
                 "NEW Map made by KORVEL...", "0,0", " 14 ,1", "10,20", " 0,-1", "0,Labels follow",
                 "Baltimore,39.290,76.612,8"}));
  // A value changed after reading is written anew, the others as they were read.
  auto c = ParseMap(CompressedFixture()).map;
  // A new scale does not move the centre: the line after it must still read 37.41667, as it did in
  // the file.
  c.header[mapfile::kPpd].value = 450;
  c.labels[0].label.lat = 38.5f;
  const auto t = FormatMap(c, Variant::kCompressed).text;
  EXPECT_NE(t.find("\r\n 450 ,Pixels per degree\r\n 37.41667 ,"), std::string::npos);
  EXPECT_NE(t.find("\r\nAnnapolis,38.5,76.491,16\r\n"), std::string::npos);
  // A first point without a separator gets one of colour 15.
  c.points.erase(c.points.begin());
  // The added feature has no name, although feature_names still holds both: the expected colour
  // line ends right after its comma.
  EXPECT_NE(FormatMap(c, Variant::kCompressed).text.find("Compressed\r\n 0,0\r\n 15 ,\r\n"),
            std::string::npos);
}

TEST(MapFileTest, LabelDegreesAreCutByPpd) {
  struct Case {
    float value, ppd;
    const char* text;
  };
  // The cut counts characters, and the sign and the point are among them: five at 30, six at 240
  // and 300, seven at 301 and 3000, eight at 3001. So seven characters give "39.2904" but only
  // "-76.612". A zero before the point is not written.
  const Case cases[] = {
      {39.2904f, 240, "39.290"},  {39.2904f, 30, "39.29"},       {39.2904f, 300, "39.290"},
      {39.2904f, 301, "39.2904"}, {-76.61234f, 3000, "-76.612"}, {-76.61234f, 3001, "-76.6123"},
      {0.5f, 240, ".5"},          {-0.25f, 10, "-.25"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mapfile::LabelDegreesText(c.value, c.ppd), c.text) << c.value << " " << c.ppd;
}

TEST(MapFileTest, FilesThatCannotBeReadReportWhereAndWhy) {
  struct Case {
    std::string text;
    int error, line;
    size_t points;  // kept before the problem
  };
  const std::string c8 = kHeader + "Compressed\r\n";
  const std::string n8 = kHeader + "ASCII\r\n";
  // Error 2 is a line that cannot be understood and 62 a text that ends too early, which is
  // reported on the line after the last one. A feature start is stored only once its colour line
  // is read, and a bad LineFormat line stores nothing at all, not even its colour.
  const Case cases[] = {
      {Dos({" 39.5 ,", " 77.5 ,", " 240"}), 2, 3, 0},   // header number without comma
      {Dos({" 39.5 ,", " 77.5 ,", "abc,x"}), 2, 3, 0},  // header not a number
      {Dos({" 39.5 ,", " 77.5 ,"}), 62, 3, 0},          // ends in the header
      {n8 + Dos({"0,0", " 3 ,a", "12,x", " 0,-1", "0,"}), 2, 11, 1},
      {n8 + Dos({"0,0", " 3 ,a", "12", " 0,-1", "0,"}), 2, 11, 1},
      {n8 + Dos({"0,0", " 3 ,a", "40000,1", " 0,-1", "0,"}), 2, 11, 1},  // past 16 bits
      {n8 + Dos({"0,0", " 3 a", " 0,-1", "0,"}), 2, 10, 0},  // colour line without comma
      {n8 + Dos({"0,0", " 3 ,a", "12,4"}), 62, 12, 2},       // no end marker
      {n8 + Dos({"0,0", " 3 ,a", " 0,-1"}), 62, 12, 1},      // no line after it
      {c8 + Dos({" 0,0", " 3 ,a", "abcd", " 0,-1", "0,"}), 2, 11, 1},
      {c8 + Dos({" 0,0", " 3 ,a", Code(0, 5), " 0,-1", "0,"}), 2, 11, 1},  // X 0 coded
      {kHeader + Dos({"LineFormat", "3,abcd", "-1,Labels"}), 2, 9, 0},
      {kHeader + Dos({"LineFormat", "3" + Code(5, 5), "-1,Labels"}), 2, 9, 0},
      {kHeader + Dos({"LineFormat", "3," + Code(5, 5)}), 62, 10, 2},
  };
  for (const Case& c : cases) {
    const auto r = ParseMap(c.text);
    EXPECT_EQ(r.problem.error, c.error) << c.text;
    EXPECT_EQ(r.problem.line, c.line) << c.text;
    EXPECT_FALSE(r.problem.what.empty());
    EXPECT_EQ(r.map.points.size(), c.points) << c.text;
    EXPECT_TRUE(r.map.labels.empty());
  }
}

TEST(MapFileTest, BadLabelsArePassedOverAndTablesNeverOverrun) {
  const auto r = ParseMap(kHeader + Dos({"ASCII", " 0,-1", "0,", "A,39,76,8", "B,39,76", "C,x,76,8",
                                         "", "D,39,76,8,extra", "E,38,75,4"}));
  EXPECT_EQ(r.problem.error, 2);
  EXPECT_EQ(r.problem.line, 12);
  ASSERT_EQ(r.map.labels.size(), 2u);
  EXPECT_EQ(r.map.labels[1].label.name, "E");

  // Past the limits nothing more is stored; the labels after the points are still read.
  std::vector<std::string> lines{"Compressed"};
  // Each feature takes five entries, one start and four points, so the four of them and the end
  // marker need 21. X starts at 10 because a coded X of 0 is refused.
  for (int f = 0; f < 4; ++f) {
    lines.push_back(" 0,0");
    lines.push_back(" 3 ,f");
    for (int i = 1; i <= 4; ++i) lines.push_back(Code(i * 10, f));
  }
  lines.insert(lines.end(), {" 0,-1", "0,", "A,39,76,8", "B,39,76,8", "C,39,76,8"});
  std::string text = kHeader;
  for (const auto& l : lines) text += l + "\r\n";
  // The limits are 10 entries and 2 labels. Features start at entries 1 and 6, and the third would
  // be entry 11, so only two names may be kept.
  const auto full = ParseMap(text, {10, 2, 100});
  EXPECT_EQ(full.problem.error, 9);
  EXPECT_EQ(full.map.entry_count(), 10);
  EXPECT_EQ(full.map.feature_names.size(), 2u);  // one name per stored separator
  EXPECT_EQ(full.map.labels.size(), 2u);
  // Limits that are met exactly are no error: 21 entries and 3 labels just fit.
  const auto ok = ParseMap(text, {21, 3, 100});
  EXPECT_TRUE(ok.problem.ok()) << ok.problem.what;
  EXPECT_EQ(ok.map.entry_count(), 21);
}

}  // namespace
