// The tasks that bring in other data: the GPS track of a history file, the import and overlay
// of another map (with the conversion of its points), and the origin and scale conversion.
#include <cmath>

#include "common/Fields.h"
#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "korvel/Drawing.h"
#include "korvel/Editing.h"
#include "korvel/Editor.h"
#include "korvel/Files.h"
#include "korvel/Prompts.h"
#include "korvel/Tasks.h"
#include "korvel/View.h"
#include "mapfile/MapFile.h"
#include "mapfile/MapFileIo.h"

namespace korvel {
namespace {

// Limits the value to -30000..30000 before rounding, so the result of lround fits an int even for
// a point far off the screen. An infinite or undefined value becomes -30000.
int Px(double v) {
  if (!std::isfinite(v)) return -30000;
  return static_cast<int>(std::lround(std::fmax(-30000.0, std::fmin(30000.0, v))));
}

void CircleAt(Editor& ed, double x, double y, double r, int colour) {
  platform::Screen& s = ed.platform.screen;
  s.Circle(x, y, r, colour, s.DefaultAspect());
}

// A converted coordinate as a 16-bit map unit; nothing when it does not fit.
std::optional<int> Unit(double v) {
  // Rounding comes before the range test: 32767.4 becomes 32767 and fits, while 32767.5 becomes
  // 32768 and gives nothing.
  v = std::round(v);
  if (!std::isfinite(v) || v > 32767 || v < -32768) return std::nullopt;
  return static_cast<int>(v);
}

std::string DirectoryOf(const std::string& name) {
  // The closing backslash is kept so that a file name can be appended directly: "C:\MAPS\A.MAP"
  // gives "C:\MAPS\". A name without a backslash, or with its only one in front, gives an empty
  // text, and ImportMap then leaves its remembered folder alone.
  const size_t slash = name.rfind('\\');
  if (slash == std::string::npos || slash == 0) return {};
  return name.substr(0, slash + 1);
}

}  // namespace

bool ParseTrackLine(std::string_view line, float* lat, float* lon) {
  // The station record as written (the 23rd character is its latitude's point), or the older
  // record seven characters longer.
  const int o = line.size() >= 23 && line[22] == '.' ? -7 : 0;
  // The last column read is 43 in the longer record and 36 in the shorter one, so a line that
  // passes this test holds all the fields taken below.
  if (line.size() < static_cast<size_t>(43 + o)) return false;
  // Columns are given 1-based as in the longer record, and o moves them. In the shorter record
  // field(28, 5) starts at index 20, which puts the point of "07.50" at index 22, where the test
  // above looked for it.
  auto field = [&](int first, int length) {
    return line.substr(static_cast<size_t>(first + o - 1), static_cast<size_t>(length));
  };
  // Whole degrees plus minutes / 60: "39" and "07.50" give 39.125. Only "S" and "E" make a value
  // negative, so longitudes count positive to the west, as in the map transforms.
  const double la = common::Val(field(26, 2)) + common::Val(field(28, 5)) / 60;
  const double lo = common::Val(field(35, 3)) + common::Val(field(38, 5)) / 60;
  *lat = static_cast<float>(field(33, 1) == "S" ? -la : la);
  *lon = static_cast<float>(field(43, 1) == "E" ? -lo : lo);
  return true;
}

void LoadGpsTrack(Editor& ed) {
  std::string name;
  for (;;) {
    name = AskLine(ed, "Which history file to load (ENTER for list, Q to quit)");
    if (name == "Q") return;
    if (!name.empty()) break;
    platform::Screen& s = ed.platform.screen;
    s.Cls();
    // Cls has wiped the cursor, which is drawn by XOR. With the flag still set, the next
    // EraseCursor would draw an image instead of removing one.
    ed.cursor.drawn = false;
    ed.cursor.point_drawn = false;
    PutAt(ed, 1, 1, "HISTORY FILES ");
    PutAt(ed, 3, 1, "Enter the path to your xxxxx.HST files.  ie: \\VEXA\\HSTS");
    s.Locate(5, 1);
    s.SetColor(15, 0);
    std::string dir = common::Upper(common::ReadTypedLine(ed.platform).text);
    if (dir.empty()) dir = "\\VEXA\\HSTS";
    const std::string pattern = dir + "\\*.*";
    ed.io.last_file_name = pattern;
    ed.errors.current_file = pattern;
    int error = 0;
    const std::vector<std::string> names = ed.platform.fs.List(HostDosPath(pattern), &error);
    if (error != 0) {
      ed.errors.Raise(error);
      continue;
    }
    common::PutFileColumns(s, names, 8, kRowError - 1, 15);
  }
  // The search starts at the third character, so the dots of a leading ".." do not count as an
  // extension: "..\RUN" becomes "..\RUN.HST". A name of one or two characters gets the extension
  // in any case.
  if (name.size() < 3 || name.find('.', 2) == std::string::npos) name += ".hst";
  name = common::Upper(name);
  ed.io.last_file_name = name;
  const auto text = ed.files.ReadWhole(HostDosPath(name));
  // The count is cleared only further down, so a file that cannot be read leaves the earlier track
  // in place.
  if (!text) return;
  ShowBar(ed, kRowInput, "Loading track history from " + name, 10);
  TaskState& t = ed.tasks;
  t.track_count = 0;
  for (const std::string& line : common::SplitRecordLines(*text)) {
    if (t.track_count >= kMaxTrack) break;
    float lat = 0, lon = 0;
    // A line too short for a record is passed over and takes no slot. Points fill the table from
    // index 1, the same range PlotGpsTrack walks.
    if (!ParseTrackLine(line, &lat, &lon)) continue;
    t.track[static_cast<size_t>(++t.track_count)] = {lat, lon};
  }
  t.track_loaded = true;
  ShowBar(ed, kRowInput, "File loading complete.  GPS data is plotted.", 0);
  PlotGpsTrack(ed);
}

void PlotGpsTrack(Editor& ed) {
  const TaskState& t = ed.tasks;
  if (!t.track_loaded) return;
  // Circles grow as the range shrinks below 2: radius 6 at range 1 and 12 at range 0.5. At range 2
  // both branches give 3, so the size does not jump.
  const double r = ed.state.display_range < 2 ? 6 / ed.state.display_range : 3;
  for (int k = 1; k <= t.track_count; ++k) {
    const TaskState::TrackPoint& p = t.track[static_cast<size_t>(k)];
    const ScreenPos s = DegreesToScreen(ed, p.lat, p.lon);
    CircleAt(ed, s.x, s.y, r, 13);
    // A short pause per point, so the track is seen growing in its recorded order.
    if (t.slow_track) ed.platform.clock.Wait(0.01);
  }
}

void ToggleSlowTrack(Editor& ed) {
  ed.tasks.slow_track = !ed.tasks.slow_track;
}

void ImportMap(Editor& ed, ImportMode mode) {
  EditorMap& m = ed.map;
  EditorState& st = ed.state;
  TaskState& t = ed.tasks;
  const bool importing = mode == ImportMode::kImport;
  // Import and labels take what lies in the range box around the screen centre, so the view must
  // first stand on the map's own centre. An overlay stores nothing and keeps the present view.
  if (mode != ImportMode::kOverlay &&
      (st.centre_lat != m.centre_lat() || st.centre_lon != m.centre_lon())) {
    st.centre_lat = m.centre_lat();
    st.centre_lon = m.centre_lon();
    RedrawMap(ed);
  }
  ComputeScales(ed);
  ShowBar(ed, kRowKey,
          std::string(importing ? "IMPORTING " : "OVERLAYING ") +
              "ALL (or one) FEATURES FROM ANOTHER MAP THAT FIT WITHIN WHITE BOX",
          10);
  const std::string answer =
      AskLine(ed, "Enter filename (& path if diffrnt) [" + t.last_import + "]");
  if (!answer.empty()) {
    std::string name = answer;
    if (name.find('.') == std::string::npos) name += ".MAP";
    // Only a bare name gets a folder: the one of the last import that could be read, or else the
    // map folder. A name with a backslash or a drive colon is used as typed.
    if (name.find('\\') == std::string::npos && name.find(':') == std::string::npos)
      name = (t.import_dir.empty() ? ed.io.map_dir : t.import_dir) + name;
    t.last_import = name;
  }
  if (t.last_import.empty()) return;
  ed.io.last_file_name = t.last_import;
  const auto text = ed.files.ReadWhole(HostDosPath(t.last_import));
  if (!text) return;
  // Remembered only after the file was read, so a mistyped path does not become the folder for
  // later bare names.
  if (const std::string dir = DirectoryOf(t.last_import); !dir.empty()) t.import_dir = dir;
  // 0 lets every colour through.
  int only_colour = 0;
  if (mode != ImportMode::kLabels) {
    const std::string c = AskLine(ed, "Color of feature to get (1 to 15) or ALL");
    if (!c.empty() && c != "ALL") only_colour = static_cast<int>(common::Val(c));
  }
  const mapfile::MapReadResult other =
      mapfile::ParseMap(*text, mapfile::ReadLimits{kMaxEntries, kMaxLabels, kMaxNames - 1});
  const mapfile::MapFile& o = other.map;
  // Converts a point by (X - dx) * f, where dx and dy are the distance between the two origins in
  // the other map's units. With origin longitudes 77 there and 76.5 here, and ppd 100 there and
  // 200 here, dx is 50 and f is 2, so X 150 becomes 200; both mean longitude 75.5.
  const double f = o.ppd() != 0 ? m.ppd() / o.ppd() : 0;
  const double dx = o.ppd() * (o.origin_lon() - m.origin_lon());
  const double dy = o.ppd() * (o.origin_lat() - m.origin_lat());
  platform::Screen& s = ed.platform.screen;
  const bool line_format = o.variant() == mapfile::Variant::kLineFormat;

  int first_new = 0, first_colour = 0, features = 0;
  bool full = false;
  size_t i = 0;
  while (i < o.points.size() && !full) {
    // One feature: its separator and its points.
    // A first point without a separator before it begins a feature of colour 15.
    int colour = 15;
    if (o.points[i].is_separator()) colour = o.points[i++].y;
    const size_t start = i;
    while (i < o.points.size() && !o.points[i].is_separator()) ++i;
    const size_t end = i;
    // Counted before the colour test, so that skipped features still advance the index into the
    // other file's names.
    ++features;
    if (only_colour != 0 && colour != only_colour) continue;
    // The new separator takes the slot of the present end marker. entry_count itself stays put
    // until the feature is accepted, so the points written behind it do not belong to the map yet.
    const int sep = m.entry_count;
    if (importing) {
      // Asks for room for the whole feature and its separator before anything is written, even
      // though points outside the box may be dropped later. When there is no room, the features
      // end here, but labels are still tried.
      if (!RoomFor(ed, static_cast<int>(end - start) + 1, 1, 0)) {
        full = true;
        break;
      }
      m.Set(sep, 0, colour);
      // The name slot behind the last feature is in use too. Its text moves up by one and the new
      // feature's name takes its place; the rejection below reverses this.
      m.Name(m.feature_count + 1) = m.Name(m.feature_count);
      const size_t k = static_cast<size_t>(features - 1);
      m.Name(m.feature_count) = line_format || k >= o.feature_names.size()
                                    ? common::NumText(features)
                                    : o.feature_names[k];
      ++m.feature_count;
    }
    int next = sep + 1, taken = 0;
    bool last_outside = false;
    ScreenPos prev;
    for (size_t j = start; j < end; ++j) {
      const auto X = Unit((o.points[j].x - dx) * f);
      const auto Y = Unit((o.points[j].y - dy) * f);
      if (!X || !Y) {
        last_outside = true;
        continue;  // beyond what a map unit holds: never inside the box
      }
      int x = *X;
      // X = 0 marks a separator, so a real point on that column would split the feature. It is
      // moved by one unit instead.
      if (x == 0) {
        x = 1;
        if (importing)
          PutAt(ed, kRowCursor, 30,
                "ZERO value of X!  Converted to 1," + common::NumText(o.points[j].y));
      }
      const bool inside = InsideRangeBox(ed, x, *Y);
      last_outside = !inside;
      // The first two points are taken even when they lie outside the box; from the third on, only
      // those inside. Dropped points leave no gap, as the next one taken is joined to the last one
      // taken.
      if (j - start >= 2 && !inside) continue;
      if (importing) {
        m.Set(next++, x, *Y);
        ++m.modifications;
      }
      const ScreenPos p = MapToScreen(ed, x, *Y);
      if (taken == 0) {
        s.PSet(Px(p.x), Px(p.y), colour & 15);
        CircleAt(ed, p.x, p.y, 2, 9);
      } else {
        s.Line(Px(prev.x), Px(prev.y), Px(p.x), Px(p.y), colour & 15);
      }
      prev = p;
      ++taken;
    }
    // Label mode draws the features here just as an overlay does, without storing them.
    if (!importing) {
      if (taken > 0) CircleAt(ed, prev.x, prev.y, 3, 10);
      continue;
    }
    // A two-point feature whose second point is inside is kept, and so is one with three points
    // taken that ends outside. The same test removes a feature that gave no point at all.
    if (taken <= 2 && last_outside) {
      // Only the first two points came in and the feature leaves the box: it goes again.
      m.modifications -= taken;
      m.Name(m.feature_count - 1) = m.Name(m.feature_count);
      --m.feature_count;
      // entry_count still equals sep, so this puts the end marker back where it was.
      m.Set(sep, 0, 0);
      continue;
    }
    m.entry_count = next;
    m.Set(m.entry_count, 0, 0);
    if (first_new == 0) first_new = sep + 1, first_colour = colour;
  }
  PutAt(ed, kRowCursor, 1, std::string(80, ' '));
  ShowBar(ed, kRowKey, "All map points converted...", 10);
  if (mode != ImportMode::kOverlay) {
    for (const mapfile::FileLabel& l : o.labels) {
      // Labels hold degrees, not map units, so they are copied without conversion.
      if (!InsideLabelBox(ed, l.label.lat, l.label.lon)) continue;
      if (!RoomFor(ed, 0, 0, 1)) break;
      m.Label(++m.label_count) = l;
      ++m.modifications;
    }
  }
  if (importing && first_new != 0) RedrawFrom(ed, first_new, first_colour);
  EditorBeep(ed, 3);
  // Raised last, so that what could be read of a damaged file has already been brought in.
  mapfile::ReportProblem(ed.errors, other.problem, "ImportMap");
}

void ConvertOrigin(Editor& ed) {
  EditorMap& m = ed.map;
  const std::string a =
      AskLine(ed, "Enter SCALE in dots-per-deg (" + common::NumText(m.ppd()) + ")");
  const double ppd = m.ppd();
  const double new_ppd = a.empty() ? ppd : common::Val(a);
  const double lat = AskDegrees(ed, "Enter New Lat  of origin ", m.origin_lat());
  const double lon = AskDegrees(ed, "Enter New Long of origin ", m.origin_lon());
  const std::string sure = AskLine(ed, "This will convert all points...  Are you sure (Y/N) [Y]");
  // ENTER counts as yes; an answer other than "Y" leaves the map as it is.
  if (!sure.empty() && sure != "Y") return;
  // A scale that is not positive, or points that would leave the 16-bit map units, would
  // wreck the map: nothing is converted then.
  if (!(new_ppd > 0) || !(ppd > 0)) {
    ShowBar(ed, kRowInput, "The scale must be above 0.  Nothing converted.", 12);
    return;
  }
  // Same formula as in ImportMap, with the map as its own source. Moving the origin longitude from
  // 77 to 78 and ppd from 100 to 200 gives dx -100 and f 2, so X 50 becomes 300.
  const double f = new_ppd / ppd;
  const double dx = ppd * (m.origin_lon() - lon);
  const double dy = ppd * (m.origin_lat() - lat);
  // This pass only tests, so either all points are converted or none. The second pass repeats the
  // same expressions on unchanged values and may therefore use the results of Unit unchecked.
  for (int i = 1; i < m.entry_count; ++i) {
    if (m.IsSeparator(i)) continue;
    if (!Unit((m.X(i) - dx) * f) || !Unit((m.Y(i) - dy) * f)) {
      ShowBar(ed, kRowInput, "Points would leave the map's number range.  Nothing converted.", 12);
      return;
    }
  }
  ShowBar(ed, kRowInput, "Now processing map points.", 15);
  for (int i = 1; i < m.entry_count; ++i) {
    // The Y of a separator is its colour and must not be scaled.
    if (m.IsSeparator(i)) continue;
    int x = *Unit((m.X(i) - dx) * f);
    const int y = *Unit((m.Y(i) - dy) * f);
    if (x == 0) {
      x = 1;
      PutAt(ed, kRowCursor, 30, "ZERO value of X!  Converted to 1," + common::NumText(y));
    }
    m.Set(i, x, y);
  }
  m.modifications += m.entry_count;
  ShowBar(ed, kRowInput, "CONVERSION SUCCESSFUL.", 0);
  // Points and header must change together, since a point's degrees follow from both. Labels are
  // held in degrees and need no change.
  m.set(mapfile::kOriginLat, static_cast<float>(lat));
  m.set(mapfile::kOriginLon, static_cast<float>(lon));
  m.set(mapfile::kPpd, static_cast<float>(new_ppd));
  ed.state.display_mode = DisplayMode::kMap;
  ed.state.redraw = true;
  CentreAndRedraw(ed);
}

}  // namespace korvel
