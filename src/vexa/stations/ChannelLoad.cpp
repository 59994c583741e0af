// The channel load: the frames heard counted, and the load shown every 15 seconds.
#include "vexa/stations/ChannelLoad.h"

#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"

namespace vexa {

void CountChannelFrame(Station& st) {
  ++st.lists.channel_frames;
}

void TakeChannelSample(Station& st) {
  ListState& l = st.lists;
  const float now = st.platform.clock.Timer();
  float elapsed = now - l.channel_since;
  // For example, from 86390 to 5 gives -86385, corrected to 15 seconds.
  if (elapsed < 0) elapsed += 86400;  // past midnight
  // Zero would divide by zero; a gap of ten minutes or more leaves the last load standing.
  if (elapsed > 0 && elapsed < 600) {
    // Six frames in 15 seconds give 6 * 200 / 15 = 80, shown in color 14.
    l.channel_load = static_cast<int>(std::floor(l.channel_frames * 200.0 / elapsed));
    if (l.channel_load > 30 && !st.radio.connected) {
      const int color = l.channel_load > 90 ? 12 : l.channel_load > 60 ? 14 : 10;
      const std::string text =
          (" Channel Load is at" + common::NumText(l.channel_load) + "%   ").substr(0, 24);
      common::ShowInFrame(st.platform.screen, st.core.rows, 56, 24, text, st.settings.text_fg,
                          color);
    }
  }
  // Restarted even when no load was worked out, so the next sample covers only its own interval.
  l.channel_frames = 0;
  l.channel_since = now;
}

}  // namespace vexa
