// The shipped installation: every file that its texts and the programs' own pages send the
// reader to is there, the help texts fit the screen, and the example map file of the map
// notes is one the readers take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

bool NameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// The "NAME.EXT" that starts at `at` (a run of name characters, a point and letters or digits),
// or empty.
std::string FileNameAt(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && NameChar(text[end])) ++end;
  if (end == at || end >= text.size() || text[end] != '.') return {};
  size_t ext_end = end + 1;
  while (ext_end < text.size() && std::isalnum(static_cast<unsigned char>(text[ext_end])))
    ++ext_end;
  if (ext_end == end + 1 || (ext_end < text.size() && text[ext_end] == '_')) return {};
  return text.substr(at, ext_end - at);
}

// The file names a text gives: "DIR\NAME.EXT" with a directory of the installation, and a bare
// NAME.EXT of the kinds the installation ships that stands after a blank or "(".
struct NamedFiles {
  std::vector<std::string> with_dir;  // "DIR\NAME.EXT", upper-cased
  std::vector<std::string> bare;      // "NAME.EXT", upper-cased
};
NamedFiles FilesNamedIn(const std::string& text) {
  static const char* const kDirs[] = {"SYSTEM", "README", "MAPS", "MAPLISTS", "POS"};
  static const std::set<std::string> kKinds = {"TXT", "SYS", "TNC", "MAP", "POS", "DAT"};
  NamedFiles named;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool word_start = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
    if (!word_start) continue;
    for (const char* dir : kDirs) {
      const std::string prefix = std::string(dir) + "\\";
      if (text.compare(i, prefix.size(), prefix) != 0) continue;
      if (const std::string name = FileNameAt(text, i + prefix.size()); !name.empty())
        named.with_dir.push_back(Upper(prefix + name));
    }
    if (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '(') {
      const std::string name = FileNameAt(text, i);
      const size_t point = name.rfind('.');
      if (!name.empty() && kKinds.count(Upper(name.substr(point + 1))))
        named.bare.push_back(Upper(name));
    }
  }
  return named;
}

TEST(ShippedTexts, EveryFileATextNamesIsThere) {
  const std::set<std::string> files = InstalledFiles();
  const fs::path top = testing_support::ShippedInstallation();
  int references = 0;
  for (const auto& e : fs::recursive_directory_iterator(top)) {
    // Maps and tables are data, not texts.
    const std::string ext = Upper(e.path().extension().string());
    if (!e.is_regular_file() || ext == ".MAP" || ext == ".DAT") continue;
    const std::string from = fs::relative(e.path(), top).string();
    const NamedFiles named = FilesNamedIn(ReadText(e.path()));
    for (const std::string& name : named.with_dir) {
      ++references;
      EXPECT_TRUE(files.count(name)) << from << ": " << name;
    }
    for (const std::string& name : named.bare) {
      ++references;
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
