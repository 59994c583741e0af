// The station's random numbers: one generator in the station state, reseeded from TIMER by the
// housekeeping, shared by every part that draws (schedules, paths, the key draw).
#pragma once

namespace vexa {

struct Station;

// A number drawn uniformly from 0 (included) to 1 (excluded).
float Rnd(Station& st);
// Starts the sequence again from a seed (the housekeeping seeds it with TIMER).
void Randomize(Station& st, double seed);

}  // namespace vexa
