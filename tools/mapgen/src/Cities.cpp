// The GeoNames cities and the labels chosen from them.
#include "Cities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "common/Angles.h"
#include "mapfile/MapFile.h"

namespace mapgen {
namespace {

class Pbf {
 public:
  explicit Pbf(const std::string& b) : b_(b) {}
  bool AtEnd() const { return pos_ >= b_.size(); }
  size_t pos() const { return pos_; }
  uint64_t Varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (pos_ >= b_.size()) throw std::runtime_error("city data ends inside a number");
      const auto byte = static_cast<uint8_t>(b_[pos_++]);
      v |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return v;
    }
    throw std::runtime_error("city data holds a number that is too long");
  }
  int64_t SVarint() {
    const uint64_t v = Varint();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  std::string Bytes() {
    const uint64_t n = Varint();
    if (n > b_.size() - pos_) throw std::runtime_error("city data ends inside a text");
    std::string s = b_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  void Skip(int wire) {
    if (wire == 0) {
      Varint();
    } else if (wire == 2) {
      Bytes();
    } else if (wire == 1) {
      pos_ += 8;
    } else if (wire == 5) {
      pos_ += 4;
    } else {
      throw std::runtime_error("city data holds an unknown field kind");
    }
  }

 private:
  const std::string& b_;
  size_t pos_ = 0;
};

// Latin letters with accents, as UTF-8 pairs, and their plain form.
struct Plain {
  const char* utf8;
  const char* ascii;
};
constexpr Plain kPlain[] = {
    {"\xc3\xa0", "a"}, {"\xc3\xa1", "a"},  {"\xc3\xa2", "a"}, {"\xc3\xa3", "a"},  {"\xc3\xa4", "a"},
    {"\xc3\xa5", "a"}, {"\xc3\xa6", "ae"}, {"\xc3\xa7", "c"}, {"\xc3\xa8", "e"},  {"\xc3\xa9", "e"},
    {"\xc3\xaa", "e"}, {"\xc3\xab", "e"},  {"\xc3\xac", "i"}, {"\xc3\xad", "i"},  {"\xc3\xae", "i"},
    {"\xc3\xaf", "i"}, {"\xc3\xb1", "n"},  {"\xc3\xb2", "o"}, {"\xc3\xb3", "o"},  {"\xc3\xb4", "o"},
    {"\xc3\xb5", "o"}, {"\xc3\xb6", "o"},  {"\xc3\xb8", "o"}, {"\xc3\xb9", "u"},  {"\xc3\xba", "u"},
    {"\xc3\xbb", "u"}, {"\xc3\xbc", "u"},  {"\xc3\xbd", "y"}, {"\xc3\x9f", "ss"}, {"\xc3\x81", "A"},
    {"\xc3\x89", "E"}, {"\xc3\x8d", "I"},  {"\xc3\x93", "O"}, {"\xc3\x96", "O"},  {"\xc3\x9a", "U"},
    {"\xc3\x9c", "U"}, {"\xc3\x85", "A"},  {"\xc3\x84", "A"}, {"\xc3\x98", "O"},  {"\xc5\x81", "L"},
    {"\xc5\x82", "l"}, {"\xc5\x9b", "s"},  {"\xc5\xba", "z"}, {"\xc5\xbc", "z"},  {"\xc4\x85", "a"},
    {"\xc4\x99", "e"}, {"\xc5\x84", "n"},  {"\xc4\x87", "c"}, {"\xc4\x8d", "c"},  {"\xc5\xa1", "s"},
    {"\xc5\xbe", "z"}, {"\xc5\x99", "r"},  {"\xc4\x9b", "e"}, {"\xc5\xaf", "u"},  {"\xc5\x91", "o"},
    {"\xc5\xb1", "u"}, {"\xc4\x9f", "g"},  {"\xc4\xb1", "i"}, {"\xc5\x9f", "s"},  {"\xc5\xa0", "S"},
    {"\xc5\xbd", "Z"}, {"\xc4\x8c", "C"},  {"\xc5\x9a", "S"}, {"\xc4\xb0", "I"},
};

// Common short forms of names longer than a label holds: whole names first, then words, each
// tried in turn until the name fits.
struct ShortForm {
  const char* from;
  const char* to;
};
constexpr ShortForm kShortNames[] = {
    {"New York City", "New York"},         {"San Francisco", "S.Francisco"},
    {"Oklahoma City", "Okla. City"},       {"Salt Lake City", "Salt Lake"},
    {"Colorado Springs", "Colo Springs"},  {"Rio de Janeiro", "Rio"},
    {"Fort Lauderdale", "Lauderdale"},     {"Fort Washington", "Ft Washingtn"},
    {"Fort George G Meade", "Fort Meade"}, {"Winston-Salem", "Winstn-Salem"},
    {"Dar es Salaam", "Dar es Salam"},     {"Belo Horizonte", "B.Horizonte"},
    {"Nizhniy Novgorod", "N.Novgorod"},    {"San Miguel de Tucuman", "Tucuman"},
    {"San Salvador de Jujuy", "Jujuy"},    {"San Fernando del Valle de Catamarca", "Catamarca"},
    {"San Luis Potosi", "S.L.Potosi"},
};
constexpr ShortForm kShortWords[] = {
    {"Greater ", ""},     {"City of ", ""},         {"The ", ""},
    {"Saint ", "St "},    {"St. ", "St "},          {"Sainte ", "Ste "},
    {"Santa ", "Sta "},   {"Santo ", "Sto "},       {"San ", "S."},
    {"Fort ", "Ft "},     {"Mount ", "Mt "},        {"Port ", "Pt "},
    {"Puerto ", "Pto "},  {"Ciudad ", "Cd "},       {"North ", "N "},
    {"South ", "S "},     {"East ", "E "},          {"West ", "W "},
    {"Lake ", "L "},      {" Township", ""},        {" City", ""},
    {" North", " N"},     {" South", " S"},         {" Beach", " Bch"},
    {" Heights", " Hts"}, {" Springs", " Spgs"},    {" Spring", " Spg"},
    {" Park", " Pk"},     {" Village", " Vlg"},     {" Junction", " Jct"},
    {" Center", " Ctr"},  {" Island", " Is"},       {" Falls", " Fls"},
    {" Station", " Sta"}, {" Harbor", " Hbr"},      {" Estates", " Est"},
    {" Hills", " Hls"},   {" Academy", " Acad"},    {" Corner", " Cnr"},
    {" Creek", " Crk"},   {" Crossroads", " Xrds"}, {" Meadows", " Mdws"},
    {" Shores", " Shrs"}, {"burg", "bg"},           {"ville", "vl"},
};
// A long name that still does not fit keeps its head before one of these ("Frankfurt am Main",
// "Caxias do Sul", "Stoke-on-Trent"), or before a hyphen ("Lexington-Fayette"), when the head
// is a name of its own (five characters or more).
constexpr const char* kConnectors[] = {" de ", " del ",    " do ",     " dos ", " da ", " das ",
                                       " am ", " an der ", " on the ", "-on-",  "-na-", " en "};
constexpr size_t kShortestHead = 5;

// Replaces `from` where it stands: a leading form ("San ") only at the start, a trailing one
// (" City", "burg") only at the end.
bool ReplaceWord(std::string& name, std::string_view from, std::string_view to) {
  if (from.back() != ' ') {  // a trailing word or ending
    if (name.size() < from.size() || name.compare(name.size() - from.size(), from.size(), from))
      return false;
    name.replace(name.size() - from.size(), from.size(), to);
    return true;
  }
  if (name.compare(0, from.size(), from) != 0) return false;
  name.replace(0, from.size(), to);
  return true;
}

std::string Shortened(std::string name) {
  if (name.size() <= mapfile::kLabelNameLength) return name;
  for (const ShortForm& f : kShortNames)
    if (name == f.from) return f.to;
  for (const ShortForm& f : kShortWords) {
    if (name.size() <= mapfile::kLabelNameLength) return name;
    ReplaceWord(name, f.from, f.to);
  }
  for (const char* c : kConnectors) {
    if (name.size() <= mapfile::kLabelNameLength) return name;
    const size_t at = name.find(c);
    if (at != std::string::npos && at >= kShortestHead) name.resize(at);
  }
  const size_t hyphen = name.find('-');
  if (name.size() > mapfile::kLabelNameLength && hyphen != std::string::npos &&
      hyphen >= kShortestHead)
    name.resize(hyphen);
  if (name.size() > mapfile::kLabelNameLength) name.resize(mapfile::kLabelNameLength);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name;
}

// A label as the station will see it: its text and the position its file holds (the degrees are
// cut to the digits the map's scale keeps).
struct Placed {
  std::string text;
  double lat = 0, lon = 0;
};

double FileDegrees(double value, double ppd) {
  return std::strtod(
      mapfile::LabelDegreesText(static_cast<float>(value), static_cast<float>(ppd)).c_str(),
      nullptr);
}

// The station prints a label's text right-justified against its point, on the text row
// nearest the point (rows of 14 pixels on the 350-line screen; the 200-line screen scales rows
// and latitudes alike), in columns of 8 pixels; a degree of longitude is 1.3714286 times the
// cosine of the view's centre latitude as wide as a degree of latitude is high. Two texts are
// clear of each other on every view of `range` miles that shows them in the middle half of the
// screen's height when they are a row and a pixel apart in height, or one blank column apart
// side by side at the narrowest longitude of those views: the whole-row and whole-column
// rounding then cannot bring them together.
bool TextsClear(const Placed& a, const Placed& b, double range) {
  constexpr double kRowGap = 15, kColumnGap = 8, kBand = 175.0 / 2;
  const double s = 10000 / range;
  if (std::fabs(a.lat - b.lat) * s >= kRowGap) return true;
  const double widest = std::min(89.0, std::fabs(a.lat + b.lat) / 2 + kBand / s);
  const double k = 1.3714286 * std::cos(widest / common::kMapDegPerRad);
  const double xa = -a.lon * s * k, xb = -b.lon * s * k;
  const double wa = 8.0 * static_cast<double>(a.text.size());
  const double wb = 8.0 * static_cast<double>(b.text.size());
  return xb - wb >= xa + kColumnGap || xa - wa >= xb + kColumnGap;
}

}  // namespace

std::vector<City> ParseCities(const std::string& bytes) {
  std::vector<City> out;
  Pbf pbf(bytes);
  int64_t lon_e5 = 0, lat_e5 = 0;  // positions are steps from the record before
  while (!pbf.AtEnd()) {
    const uint64_t length = pbf.Varint();
    const size_t end = pbf.pos() + length;
    if (end > bytes.size()) throw std::runtime_error("city record runs past the data");
    City c;
    while (pbf.pos() < end) {
      const uint64_t key = pbf.Varint();
      const int tag = static_cast<int>(key >> 3), wire = static_cast<int>(key & 7);
      if (tag == 2 && wire == 2) {
        c.name = pbf.Bytes();
      } else if (tag == 3 && wire == 2) {
        c.country = pbf.Bytes();
      } else if (tag == 8 && wire == 2) {
        c.admin = pbf.Bytes();
      } else if (tag == 9 && wire == 0) {
        c.population = static_cast<long>(pbf.Varint());
      } else if (tag == 10 && wire == 0) {
        lon_e5 += pbf.SVarint();
      } else if (tag == 11 && wire == 0) {
        lat_e5 += pbf.SVarint();
      } else {
        pbf.Skip(wire);
      }
    }
    if (pbf.pos() != end) throw std::runtime_error("city record overruns its length");
    c.where = {-static_cast<double>(lon_e5) / 1e5, static_cast<double>(lat_e5) / 1e5};
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<City> LoadCities(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return ParseCities(s.str());
}

std::string LabelName(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      // A comma would end the label's name in the file: the name stops there ("Washington,
      // D.C."). "$" and "#" at its start would make it a symbol label.
      if (c == ',') break;
      if (c < ' ' || ((c == '$' || c == '#') && out.empty())) return "";
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    bool known = false;
    for (const Plain& p : kPlain) {
      const std::string_view u(p.utf8);
      if (utf8.compare(i, u.size(), u) == 0) {
        out += p.ascii;
        i += u.size();
        known = true;
        break;
      }
    }
    if (!known) return "";
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return Shortened(std::move(out));
}

std::vector<mapfile::MapLabel> ChooseLabels(const std::vector<City>& cities, const Frame& frame,
                                            const LabelChoice& choice) {
  const std::vector<double>& tiers = choice.tiers;
  auto listed = [](const std::vector<std::string>& set, const std::string& v) {
    return set.empty() || std::find(set.begin(), set.end(), v) != set.end();
  };
  std::vector<const City*> inside;
  for (const City& c : cities) {
    const UnitPoint u = frame.ToUnits(c.where);
    if (u.x < frame.min_x || u.x > frame.max_x || u.y < frame.min_y || u.y > frame.max_y) continue;
    // A label at 0 degrees would be dropped by the editor, and its cut text may not read back.
    if (std::fabs(c.where.lat) < 0.1 || std::fabs(c.where.lon) < 0.1) continue;
    if (c.population < choice.min_population || !listed(choice.countries, c.country) ||
        !listed(choice.admins, c.admin))
      continue;
    inside.push_back(&c);
  }
  std::stable_sort(inside.begin(), inside.end(),
                   [](const City* a, const City* b) { return a->population > b->population; });
  // Every larger place counts, labelled or not: a smaller one near it may be labelled only
  // at ranges where their texts stand clear, so it neither covers a larger label nor shows
  // where the larger place is left out.
  std::vector<Placed> larger;
  std::vector<mapfile::MapLabel> out;
  for (const City* c : inside) {
    if (static_cast<int>(out.size()) >= choice.max_labels) break;
    Placed p{LabelName(c->name), FileDegrees(c->where.lat, frame.ppd),
             FileDegrees(c->where.lon, frame.ppd)};
    if (p.text.empty()) continue;
    for (const double range : tiers) {
      const bool clear = std::all_of(larger.begin(), larger.end(),
                                     [&](const Placed& l) { return TextsClear(l, p, range); });
      if (!clear) continue;
      out.push_back({p.text, static_cast<float>(c->where.lat), static_cast<float>(c->where.lon),
                     static_cast<float>(range)});
      break;
    }
    larger.push_back(std::move(p));
  }
  return out;
}

}  // namespace mapgen
