// The saved views and the home-position prompt box of the first run.
#include "common/ScreenText.h"
#include "vexa/core/Prompts.h"
#include "vexa/maps/MapSelect.h"

namespace vexa {
namespace {

// Views 3, 5, 7 and 9 are kept in the configuration file, in that order.
SavedView* OperatorView(Station& st, int n) {
  // Only odd numbers from 3 to 9 pass, so (n - 3) / 2 stays within slots 0 to 3: view 7 uses slot
  // 2.
  if (n < 3 || n > 9 || n % 2 == 0) return nullptr;
  return &st.settings.saved_views[static_cast<size_t>((n - 3) / 2)];
}

}  // namespace

// Returns a copy, so callers cannot change a stored view through it. View 1 comes from the map
// data, not from the operator's settings.
SavedView SavedViewOf(const Station& st, int n) {
  if (n == 1) return st.maps.default_view;
  if (n < 3 || n > 9 || n % 2 == 0) return {};
  return st.settings.saved_views[static_cast<size_t>((n - 3) / 2)];
}

void SaveCurrentView(Station& st) {
  const std::string key = MenuKey(st, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
  if (key.size() != 1) return;
  // Any other character falls outside the accepted numbers and changes nothing: 'A' gives 17, and
  // '1' gives 1, so view 1 cannot be overwritten here.
  SavedView* view = OperatorView(st, key[0] - '0');
  if (!view) return;
  *view = SavedView{st.settings.map_lat, st.settings.map_lon, st.settings.map_range};
}

bool RecallSavedView(Station& st, int n) {
  const SavedView view = SavedViewOf(st, n);
  // A latitude of exactly 0 means that no view is stored. The test comes before the assignments,
  // so the present view survives a failed recall.
  if (view.lat == 0) return false;
  st.settings.map_lat = view.lat;
  st.settings.map_lon = view.lon;
  st.settings.map_range = view.range;
  // The threshold must follow the new range before the map is selected and drawn, or the labels
  // would still go by the previous view.
  st.maps.label_threshold = view.range;
  SelectAndShowMap(st);
  return true;
}

void ShowHomePositionPrompt(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg;
  static constexpr const char* kLines[3] = {"Move cursor to your QTH with",
                                            "(shft)arrows, NumLok off and",
                                            "(ctrl)PgDn. Then press I M P"};
  // Each line is 28 characters long, the width of the frame drawn around rows 3 to 5.
  for (int i = 0; i < 3; ++i) screen.PutText(3 + i, 52, kLines[i], fg);
  common::FrameText(screen, 3, 52, 28, 10, 3);
  common::ShowInFrame(screen, 7, 52, 15, "Use F1 for HELP", fg, 15);
  if (!st.maps.list_is_default) return;
  screen.PutText(9, 52, "Using " + st.settings.map_list_name, fg);
  screen.PutText(10, 52, "use MCC to change", fg);
  common::FrameText(screen, 9, 52, 28, 14, 2);
}

}  // namespace vexa
