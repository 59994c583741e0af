// A map file in memory as the editor holds it (header values with their comments, points,
// feature names, labels) and the reading and writing of its three variants as text. What a file
// read and written again needs to come out byte for byte is kept beside the values.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mapfile/MapTypes.h"

namespace mapfile {

// One of header lines 1 to 7: a number, a comma and a comment.
struct HeaderNumber {
  float value = 0;
  std::string number_text;  // as read; written again while it still reads as `value`
  std::string comment;
};

enum HeaderIndex : int {
  kOriginLat = 0,
  kOriginLon = 1,
  kPpd = 2,
  kCentreLat = 3,
  kCentreLon = 4,
  kMapRange = 5,
  kReserved = 6,
};

// A label with the texts its numbers were read from (written again while unchanged).
struct FileLabel {
  MapLabel label;  // the whole name, not cut
  std::string lat_text, lon_text, range_text;
};

struct MapFile {
  std::array<HeaderNumber, 7> header{};
  std::string variant_text;  // line 8 as read
  // Points and separators in file order (X = 0: separator, Y its colour); no end marker.
  std::vector<MapPoint> points;
  // One name per separator, in order (LineFormat stores none: empty names).
  std::vector<std::string> feature_names;
  // The line after the end marker of Normal and Compressed: "0," and free text.
  std::string trailing_number_text = "0";
  std::string trailing_name = "Labels follow";
  // The end marker line as read (Normal: " 0,-1"; LineFormat: "-1,Labels").
  std::string end_marker_line;
  std::vector<FileLabel> labels;
  // The text's own line ends, so a file comes back as it was.
  std::string line_end = "\r\n";
  bool last_line_ended = true;
  bool eof_mark = false;  // a DOS end-of-file mark closed the text

  float origin_lat() const { return header[kOriginLat].value; }
  float origin_lon() const { return header[kOriginLon].value; }
  float ppd() const { return header[kPpd].value; }
  Variant variant() const { return VariantOf(variant_text); }
  // Points as the station counts them: separators and the end marker included.
  int entry_count() const { return static_cast<int>(points.size()) + 1; }
};

// A new map's header as the editor makes it: origin, ppd, the default extent and comments.
MapFile NewMapFile(float origin_lat, float origin_lon, float ppd, std::string_view variant_text);

// Table sizes of the reader's caller. Records past them are not stored (error 9).
struct ReadLimits {
  int max_entries = 18000;  // points, separators and the end marker
  int max_labels = 398;
  int max_features = 1900;
};
inline constexpr ReadLimits kVexaLimits{kVexaMaxPoints, kVexaMaxLabels, kVexaMaxPoints};

// What was wrong with a file. Error numbers follow the run-time's own: 62 the file ends early,
// 2 a record that cannot be read (syntax), 9 more records than the tables hold.
struct ReadProblem {
  int error = 0;
  int line = 0;  // 1-based line of the file
  std::string what;
  bool ok() const { return error == 0; }
};
inline constexpr int kErrSyntax = 2;
inline constexpr int kErrTableFull = 9;
inline constexpr int kErrPastEnd = 62;

struct MapReadResult {
  MapFile map;
  ReadProblem problem;  // the first one found
};

// Reads a whole map file text. At a record it cannot read, the features stop there (those
// before are kept) and no labels are read; a bad label line is passed over. Past the limits
// nothing more is stored, but the rest is still read so the labels are found.
MapReadResult ParseMap(std::string_view text, const ReadLimits& limits = {});

// The file text in the given variant; line 8 for Normal is the variant text as read, or
// "ASCII" when that was "Compressed" or "LineFormat". False in `ok` when a point cannot be
// coded (Compressed and LineFormat hold 0..3663 x 0..1831 only, and LineFormat no feature of a
// negative colour, which would read as its end marker); nothing is written then.
struct MapWriteResult {
  std::string text;
  bool ok = true;
  int bad_point = 0;  // 1-based index of the first point that cannot be coded
};
MapWriteResult FormatMap(const MapFile& map, Variant variant);

// The editor's warning after saving a map the station cannot hold (it is written all the same).
inline constexpr std::string_view kCautionTitle = "CAUTION!";
inline constexpr std::string_view kCautionPoints = "            The number of points,";
inline constexpr std::string_view kCautionLabels = "            The number of LABELS,";
inline constexpr std::string_view kCautionGreater = "is greater than";
inline constexpr std::string_view kCautionNotVexa =
    " Therefore this map will not work with VEXA (yet) ";

// A label's latitude or longitude as the editor writes it: the digits of the value, cut (not
// rounded) to 5 characters when ppd <= 30, 6 when <= 300, 7 when <= 3000, else 8.
std::string LabelDegreesText(float value, float ppd);

}  // namespace mapfile
