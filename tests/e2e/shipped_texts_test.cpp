// The shipped installation: every file that its texts and the programs' own pages send the
// reader to is there, the help texts fit the screen, and the example map file of the map
// notes is one the readers take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "mapfile/MapFile.h"
#include "support/TestPlatform.h"

namespace {
namespace fs = std::filesystem;

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The files of the installation as DOS names ("README\AEA.TXT"), upper-cased.
std::set<std::string> InstalledFiles() {
  const fs::path top = testing_support::ShippedInstallation();
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(top)) {
    if (!e.is_regular_file()) continue;
    std::string name = fs::relative(e.path(), top).string();
    std::replace(name.begin(), name.end(), '/', '\\');
    names.insert(Upper(name));
  }
  return names;
}

TEST(ShippedTexts, FilesTheProgramsSendTheReaderToAreThere) {
  const std::set<std::string> files = InstalledFiles();
  const char* named[] = {
      "SYSTEM\\RESTORE.TNC",  // sent at quit
      "README\\AEA.TXT",      // the quit page and initAEA.tnc
      // The opening page of the map editor: "SEE THE MAPS, MAPS-CD, MAPMAKIN and KORVEL.TXT".
      "README\\MAPS.TXT",
      "README\\MAPS-CD.TXT",
      "README\\MAPMAKIN.TXT",
      "README\\KORVEL.TXT",
  };
  for (const char* name : named) EXPECT_TRUE(files.count(name)) << name;
}

TEST(ShippedTexts, EveryFileATextNamesIsThere) {
  const std::set<std::string> files = InstalledFiles();
  const fs::path top = testing_support::ShippedInstallation();
  // "DIR\NAME.EXT", or a bare NAME.EXT of the kinds the installation ships.
  const std::regex with_dir(
      R"(\b(SYSTEM|README|MAPS|MAPLISTS|POS)\\([A-Za-z0-9_-]+\.[A-Za-z0-9]+))");
  const std::regex bare(R"((^|[\s(])([A-Za-z0-9_-]+\.(TXT|txt|sys|SYS|TNC|tnc|MAP|POS|dat))\b)");
  int references = 0;
  for (const auto& e : fs::recursive_directory_iterator(top)) {
    // Maps and tables are data, not texts.
    const std::string ext = Upper(e.path().extension().string());
    if (!e.is_regular_file() || ext == ".MAP" || ext == ".DAT") continue;
    const std::string text = ReadText(e.path());
    const std::string from = fs::relative(e.path(), top).string();
    for (std::sregex_iterator m(text.begin(), text.end(), with_dir), end; m != end;
         ++m, ++references)
      EXPECT_TRUE(files.count(Upper((*m)[1].str() + "\\" + (*m)[2].str())))
          << from << ": " << (*m)[0];
    for (std::sregex_iterator m(text.begin(), text.end(), bare), end; m != end; ++m, ++references) {
      const std::string name = Upper((*m)[2].str());
      const bool found = std::any_of(files.begin(), files.end(), [&](const std::string& f) {
        return f == name || (f.size() > name.size() && f.ends_with("\\" + name));
      });
      EXPECT_TRUE(found) << from << ": " << name;
    }
  }
  EXPECT_GT(references, 0);
}

TEST(ShippedTexts, HelpTextsFitTheScreen) {
  for (const auto& e : fs::directory_iterator(testing_support::ShippedInstallation() / "README")) {
    if (!e.is_regular_file() || e.path().filename() == ".keep") continue;
    std::istringstream in(ReadText(e.path()));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), 79u) << e.path().filename() << " line " << number;
    }
  }
}

TEST(ShippedTexts, TheExampleMapOfTheMapNotesReads) {
  // The example stands indented by three columns after "For example:" up to the empty line.
  std::istringstream in(
      ReadText(testing_support::ShippedInstallation() / "README" / "MAPS-CD.TXT"));
  std::string line, map;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("For example:") != std::string::npos) {
      std::getline(in, line);  // the empty line before it
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (line.empty()) break;
    map += line.substr(std::min<size_t>(3, line.size())) + "\r\n";
  }
  const mapfile::MapReadResult r = mapfile::ParseMap(map);
  ASSERT_TRUE(r.problem.ok()) << r.problem.what << "\n" << map;
  EXPECT_EQ(r.map.variant(), mapfile::Variant::kNormal);
  EXPECT_FLOAT_EQ(r.map.header[mapfile::kPpd].value, 240);
  ASSERT_EQ(r.map.feature_names.size(), 2u);
  EXPECT_EQ(r.map.feature_names[1], "Severn River");
  EXPECT_EQ(r.map.points.size(), 7u);  // two separators and five points
  ASSERT_EQ(r.map.labels.size(), 1u);
  EXPECT_EQ(r.map.labels[0].label.name, "Annapolis");
}

}  // namespace
