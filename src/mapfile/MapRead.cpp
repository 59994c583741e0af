// Reading a map file text: the header, the features of the three variants, the labels.
#include <cmath>

#include "common/NumberText.h"
#include "mapfile/MapFile.h"
#include "mapfile/PointCode.h"
#include "mapfile/TextLines.h"

namespace mapfile {
namespace {

class Reader {
 public:
  Reader(std::string_view text, const ReadLimits& limits) : limits_(limits) {
    lines_ = SplitLines(text);
    // Copied before any parsing, so a map with a bad header still carries the line ends of its
    // text.
    out_.map.line_end = lines_.line_end;
    out_.map.last_line_ended = lines_.last_line_ended;
    out_.map.eof_mark = lines_.eof_mark;
  }

  MapReadResult Run() {
    if (!ReadHeader()) return std::move(out_);
    const Variant v = out_.map.variant();
    const bool features_done = v == Variant::kLineFormat ? ReadLineFormat() : ReadPointLines(v);
    // After a failed feature reader `next_` may stand among the points, whose lines would then be
    // taken for labels.
    if (features_done) ReadLabels();
    return std::move(out_);
  }

 private:
  bool AtEnd() const { return next_ >= lines_.lines.size(); }
  // `next_` has already moved on, so this index from 0 equals the 1-based number of the line just
  // taken.
  int LineNumber() const { return static_cast<int>(next_); }  // of the line just taken

  // Takes the next line; a file that ends here is reported (62).
  bool Take(std::string_view& line, const char* wanted) {
    if (AtEnd()) {
      // No line was taken here, so the number reported is that of the missing line, one past the
      // last.
      Problem(kErrPastEnd, static_cast<int>(next_) + 1, std::string("file ends before ") + wanted);
      return false;
    }
    line = lines_.lines[next_++];
    return true;
  }

  void Problem(int error, int line, std::string what) {
    // Reading goes on after a full table or a bad label, and later faults must not replace the
    // first.
    if (!out_.problem.ok()) return;
    out_.problem = ReadProblem{error, line, std::move(what)};
  }

  bool ReadHeader() {
    static constexpr const char* kNames[7] = {"origin latitude", "origin longitude", "ppd",
                                              "centre latitude", "centre longitude", "map range",
                                              "reserved"};
    for (int i = 0; i < 7; ++i) {
      std::string_view line;
      if (!Take(line, "the end of the header")) return false;
      const size_t comma = line.find(',');
      // Without the comma the next line would be taken for the comment: refuse the file.
      if (comma == std::string_view::npos) {
        Problem(kErrSyntax, LineNumber(),
                std::string("header line without a comma (") + kNames[i] + ")");
        return false;
      }
      const std::string_view number = line.substr(0, comma);
      const auto value = ParseNumber(number, true);
      if (!value) {
        Problem(kErrSyntax, LineNumber(), std::string("header ") + kNames[i] + " is not a number");
        return false;
      }
      HeaderNumber& h = out_.map.header[static_cast<size_t>(i)];
      h.value = static_cast<float>(*value);
      h.number_text = std::string(number);
      // Only the first comma divides the line; the comment keeps any others.
      h.comment = std::string(line.substr(comma + 1));
    }
    std::string_view line8;
    if (!Take(line8, "the variant line")) return false;
    out_.map.variant_text = std::string(line8);
    return true;
  }

  // Stores one point or separator while the table has room; past it, error 9 once.
  void Store(MapPoint p) {
    // entry_count() already includes the end marker, and the added 1 is the record to be stored.
    // With a limit of 18000, the 17999th record still fits (17999 + 1) and the next one is
    // refused.
    if (out_.map.entry_count() + 1 > limits_.max_entries) {
      Problem(kErrTableFull, LineNumber(),
              "more than " + std::to_string(limits_.max_entries) + " points");
      full_ = true;
    }
    if (!full_) out_.map.points.push_back(p);
  }

  void StoreFeature(int colour, std::string_view name) {
    // Tested before the separator is stored, so a refused feature leaves neither a separator nor a
    // name behind.
    if (!full_ && static_cast<int>(out_.map.feature_names.size()) >= limits_.max_features) {
      Problem(kErrTableFull, LineNumber(),
              "more than " + std::to_string(limits_.max_features) + " features");
      full_ = true;
    }
    Store(MapPoint{0, static_cast<int16_t>(colour)});
    // Store may just have found the points table full. Testing again keeps exactly one name per
    // separator.
    if (!full_) out_.map.feature_names.emplace_back(name);
  }

  // A colour line: the colour, a comma and the feature name.
  bool ColourLine(std::string_view line, int& colour, std::string_view& name) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
      Problem(kErrSyntax, LineNumber(), "colour line without a comma");
      return false;
    }
    const auto c = ParseInt16(line.substr(0, comma));
    if (!c) {
      Problem(kErrSyntax, LineNumber(), "colour is not a whole number");
      return false;
    }
    colour = *c;
    name = line.substr(comma + 1);
    return true;
  }

  // Keeps the marker and the line after it as text, since their numbers are not needed for
  // reading. False when that line is absent or has no comma, and then no labels are read.
  bool EndMarker(std::string_view marker) {
    out_.map.end_marker_line = std::string(marker);
    std::string_view line;
    if (!Take(line, "the line after the end marker")) return false;
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
      Problem(kErrSyntax, LineNumber(), "line after the end marker without a comma");
      return false;
    }
    out_.map.trailing_number_text = std::string(line.substr(0, comma));
    out_.map.trailing_name = std::string(line.substr(comma + 1));
    return true;
  }

  // Normal and Compressed: one record per line up to the end marker.
  bool ReadPointLines(Variant v) {
    for (;;) {
      std::string_view line;
      if (!Take(line, "the end marker")) return false;
      bool separator = false;
      bool end = false;
      MapPoint p;
      if (v == Variant::kCompressed) {
        // Markers are whole lines; anything else is a three-character point, even "0,0".
        separator = line == " 0,0";
        end = line == " 0,-1";
        if (!separator && !end) {
          const auto d = DecodePoint(line);
          if (!d) {
            Problem(kErrSyntax, LineNumber(), "point line is not three characters of code");
            return false;
          }
          p = *d;
        }
      } else {
        const size_t comma = line.find(',');
        const auto x =
            comma == std::string_view::npos ? std::nullopt : ParseInt16(line.substr(0, comma));
        // Y is parsed only when X was good, so the test below covers a missing comma as well as
        // either bad number.
        const auto y = x ? ParseInt16(line.substr(comma + 1)) : std::nullopt;
        if (!x || !y) {
          Problem(kErrSyntax, LineNumber(), "point line is not two whole numbers");
          return false;
        }
        // In Normal any Y other than -1 beside X 0 makes a separator, so "0,5" starts a feature
        // just as "0,0" does. The colour comes from the next line, not from this Y.
        separator = *x == 0 && *y != -1;
        end = *x == 0 && *y == -1;
        p = MapPoint{static_cast<int16_t>(*x), static_cast<int16_t>(*y)};
      }
      if (end) return EndMarker(line);
      if (separator) {
        std::string_view colour_line, name;
        int colour = 0;
        // The colour line is taken together with its separator; left for the next round, it would
        // be read as a point.
        if (!Take(colour_line, "the colour line")) return false;
        if (!ColourLine(colour_line, colour, name)) return false;
        StoreFeature(colour, name);
        continue;
      }
      // X = 0 is the separator's; a coded point there cannot be told from one.
      if (p.x == 0) {
        // Only Compressed gets this far with X 0, because Normal has already sorted such a line as
        // separator or end.
        Problem(kErrSyntax, LineNumber(), "point at X 0 (reserved for separators)");
        return false;
      }
      Store(p);
    }
  }

  // LineFormat: one line per feature, the colour, a comma and three characters per point.
  bool ReadLineFormat() {
    for (;;) {
      std::string_view line;
      if (!Take(line, "the end line \"-1,Labels\"")) return false;
      const size_t comma = line.find(',');
      if (comma == std::string_view::npos) {
        Problem(kErrSyntax, LineNumber(), "feature line without a comma");
        return false;
      }
      const auto colour = ParseInt16(line.substr(0, comma));
      if (!colour) {
        Problem(kErrSyntax, LineNumber(), "colour is not a whole number");
        return false;
      }
      // Unlike the other variants, nothing stands between this marker and the labels, so EndMarker
      // is not used.
      if (*colour == -1) {
        out_.map.end_marker_line = std::string(line);
        return true;
      }
      const std::string_view groups = line.substr(comma + 1);
      // Nine characters are three points and ten are refused. A colour with nothing after its
      // comma passes as a feature without points.
      if (groups.size() % 3 != 0) {
        Problem(kErrSyntax, LineNumber(), "feature line is not whole three-character points");
        return false;
      }
      // Collected first and stored only when the whole line has decoded, so a bad code leaves no
      // half feature in the map.
      std::vector<MapPoint> pts;
      for (size_t k = 0; k < groups.size(); k += 3) {
        const auto d = DecodePoint(groups.substr(k, 3));
        if (!d || d->x == 0) {
          // Gives the 1-based column of the group: in a line that begins "12," the comma is at
          // index 2, so the second group (k = 3) starts at character 7.
          Problem(kErrSyntax, LineNumber(),
                  "bad point code at character " + std::to_string(comma + 2 + k));
          return false;
        }
        pts.push_back(*d);
      }
      // This variant has no names; the empty one keeps `feature_names` in step with the
      // separators.
      StoreFeature(*colour, "");
      for (const MapPoint& p : pts) Store(p);
    }
  }

  void ReadLabels() {
    while (!AtEnd()) {
      const std::string_view line = lines_.lines[next_++];
      if (TrimBlanks(line).empty()) continue;
      const auto f = SplitCommas(line);
      // Exactly four fields are required, so a comma inside a label's name makes the line a bad
      // one. As with the list entries, a valid `range` vouches for the two numbers before it.
      const auto lat = f.size() == 4 ? ParseNumber(f[1]) : std::nullopt;
      const auto lon = lat ? ParseNumber(f[2]) : std::nullopt;
      const auto range = lon ? ParseNumber(f[3]) : std::nullopt;
      if (!range) {
        // The other labels are whole records of their own: keep reading them.
        Problem(kErrSyntax, LineNumber(), "label is not name, latitude, longitude, range");
        continue;
      }
      // Checked after the line has proved good, so bad lines use up no room. Labels are the last
      // part of the file, so reading can stop here.
      if (static_cast<int>(out_.map.labels.size()) >= limits_.max_labels) {
        Problem(kErrTableFull, LineNumber(),
                "more than " + std::to_string(limits_.max_labels) + " labels");
        return;
      }
      FileLabel l;
      l.label.name = std::string(f[0]);
      l.label.lat = static_cast<float>(*lat);
      l.label.lon = static_cast<float>(*lon);
      l.label.range = static_cast<float>(*range);
      // The texts are kept beside the values because a float does not remember how its number was
      // written.
      l.lat_text = std::string(f[1]);
      l.lon_text = std::string(f[2]);
      l.range_text = std::string(f[3]);
      out_.map.labels.push_back(std::move(l));
    }
  }

  ReadLimits limits_;
  TextLines lines_;
  size_t next_ = 0;
  // Never cleared once set: a later, shorter feature must not slip in behind records that were
  // dropped.
  bool full_ = false;
  MapReadResult out_;
};

}  // namespace

MapReadResult ParseMap(std::string_view text, const ReadLimits& limits) {
  return Reader(text, limits).Run();
}

MapFile NewMapFile(float origin_lat, float origin_lon, float ppd, std::string_view variant_text) {
  MapFile m;
  m.header[kOriginLat].value = origin_lat;
  m.header[kOriginLon].value = origin_lon;
  m.header[kPpd] = {ppd, "", "Pixels per degree"};
  // Places the centre at map unit X 756, Y 500, and needs a ppd other than zero. Origin 42, 90
  // with ppd 100 gives the centre 37, 82.44 and a map range of 300.
  m.header[kCentreLat] = {origin_lat - 500 / ppd, "", "LAT of CENTER"};
  m.header[kCentreLon] = {origin_lon - 756 / ppd, "", "LON of CENTER"};
  m.header[kMapRange] = {30000 / ppd, "", "Map range from center"};
  m.header[kReserved] = {1, "", "Reserved"};
  m.variant_text = std::string(variant_text);
  return m;
}

}  // namespace mapfile
