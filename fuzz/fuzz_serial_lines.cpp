// Fuzz target: the assembly of received lines. The same bytes arrive once in one piece and
// once split anywhere (each piece a fraction of a second after the one before); the lines read
// off the TNC port must be the same both times.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzStation.h"
#include "support/FakeSerial.h"
#include "vexa/radio/Tnc.h"

namespace {

std::vector<std::string> ReadLines(fuzzing::FuzzStation& f, std::string_view bytes,
                                   const std::vector<size_t>& cuts) {
  auto port = std::make_unique<testing_support::FakeSerialPort>(&f.clock);
  testing_support::FakeSerialPort* p = port.get();
  vexa::Station& st = f.st;
  st.radio.tnc_port = std::move(port);
  st.radio.rx_buffer.clear();
  size_t from = 0;
  double delay = 0;
  for (const size_t cut : cuts) {
    if (cut <= from || cut >= bytes.size()) continue;
    p->Feed(bytes.substr(from, cut - from), delay);
    from = cut;
    delay += 0.3;  // well within the second a line may take
  }
  p->Feed(bytes.substr(from), delay);
  std::vector<std::string> lines;
  // Wait for the last piece, then read until nothing is left.
  f.clock.Advance(delay + 0.01);
  while (vexa::TncWaiting(st) > 0 || st.radio.rx_buffer.find('\r') != std::string::npos ||
         !st.radio.rx_buffer.empty()) {
    lines.emplace_back(vexa::ReadTncLine(st));
    if (lines.size() > bytes.size() + 2) std::abort();  // lines out of nothing
  }
  st.radio.tnc_port.reset();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = new fuzzing::FuzzStation();
  if (size < 1) return 0;
  // The first byte says how many cut points follow (each one byte, scaled over the input).
  const size_t ncuts = data[0] % 8;
  if (size < 1 + ncuts) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1 + ncuts), size - 1 - ncuts);
  std::vector<size_t> cuts;
  for (size_t i = 0; i < ncuts; ++i) cuts.push_back(bytes.size() * data[1 + i] / 256);
  std::sort(cuts.begin(), cuts.end());
  const std::vector<std::string> whole = ReadLines(*fuzz, bytes, {});
  const std::vector<std::string> split = ReadLines(*fuzz, bytes, cuts);
  if (whole != split) std::abort();
  return 0;
}
