// A station on a headless installation with map files and map lists written by the test, and
// the numbers of the errors raised, for the map list and map selection tests.
#pragma once

#include <string>
#include <vector>

#include "mapfile/MapFile.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"

namespace vexa::mapselect_test {

struct SelectRig {
  SelectRig() : st(tp.platform) {
    tp.screen.SetMode(9);
    tp.dir.Write("MAPS/.keep", "");
    tp.dir.Write("MAPLISTS/.keep", "");
    st.errors.Install([this](int n) {
      raised.push_back(n);
      return common::ErrorAction::kContinue;
    });
  }

  // A Compressed map with one feature of colour 11 through the given points and its labels.
  void WriteMap(const std::string& file, float ppd,
                std::vector<mapfile::MapPoint> points = {{10, 70}, {20, 30}},
                std::vector<mapfile::MapLabel> labels = {}) {
    mapfile::MapFile m = mapfile::NewMapFile(40, 78, ppd, "Compressed");
    m.points.push_back({0, 11});
    m.feature_names.push_back("f");
    m.points.insert(m.points.end(), points.begin(), points.end());
    for (auto& l : labels) m.labels.push_back({l, "", "", ""});
    tp.dir.Write("MAPS/" + file, mapfile::FormatMap(m, mapfile::Variant::kCompressed).text);
  }

  // A map list: the default view on lines 1 to 3, then the entries as lines.
  void WriteList(const std::string& file, const std::vector<std::string>& entries,
                 const std::string& line1 = " 39 ,Default center", float range = 100) {
    std::string t =
        line1 + "\r\n 77 ,lon\r\n" + std::to_string(range) + ",range\r\n 0 ,x\r\n* BEGIN *\r\n";
    for (const auto& e : entries) t += e + "\r\n";
    tp.dir.Write("MAPLISTS/" + file, t);
  }

  void SetView(float lat, float lon, float range) {
    st.settings.map_lat = lat;
    st.settings.map_lon = lon;
    st.settings.map_range = range;
  }

  std::string Row(int row) const { return tp.screen.RowTextOn(tp.screen.active_page(), row); }
  // The name of the map drawn last (the map-name area, row 1 from column 61).
  std::string ShownName() const {
    std::string s = Row(1).substr(60, 20);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  testing_support::TestPlatform tp;
  Station st;
  std::vector<int> raised;
};

}  // namespace vexa::mapselect_test
