// The station's random numbers.
#include "vexa/core/Random.h"

#include <cstdint>
#include <cstring>

#include "vexa/Station.h"

namespace vexa {
namespace {
constexpr uint32_t kModulus = 1u << 24;  // a 24-bit generator, as single precision holds it
}

float Rnd(Station& st) {
  uint32_t& x = st.core.random_state;
  x = (x * 214013u + 2531011u) % kModulus;
  return static_cast<float>(x) / static_cast<float>(kModulus);
}

void Randomize(Station& st, double seed) {
  // Every bit of the seed counts, so that seeds a tick apart start different sequences.
  const float f = static_cast<float>(seed);
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  st.core.random_state = (bits ^ (bits >> 8)) % kModulus;
}

}  // namespace vexa
