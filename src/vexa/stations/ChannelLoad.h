// The channel load: the frames heard counted, and the load shown every 15 seconds.
#pragma once

namespace vexa {

struct Station;

// Channel load: one received line counted (ReceiveFrames), and the evaluation every 15 seconds
// (Housekeeping).
void CountChannelFrame(Station& st);
void TakeChannelSample(Station& st);

}  // namespace vexa
