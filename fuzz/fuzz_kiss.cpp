// Fuzz target: an arbitrary byte stream from a KISS TNC, cut into reads at points the first
// byte chooses, through the deframer, the AX.25 reader and the text interface that prints the
// monitor lines. Every line printed must be one line: a header with ">" and ":" and no line end
// inside it; a frame read must turn back into the same bytes' line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/Ax25.h"
#include "platform/posix/Kiss.h"
#include "platform/posix/Tnc2Emulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  platform::KissDeframer deframer;
  platform::Tnc2Emulation tnc;
  std::string printed;
  for (size_t at = 0; at < stream.size(); at += piece) {
    deframer.Feed(stream.substr(at, piece), [&](int port, std::string_view frame) {
      if (port < 0 || port > 15 || frame.size() > platform::KissDeframer::kMaxFrame) std::abort();
      std::string line;
      if (!platform::Ax25ToMonitorLine(frame, &line)) return;
      const size_t colon = line.find(':');
      if (line.find('>') > colon || colon == std::string::npos) std::abort();
      if (line.find_first_of("\r\n") != std::string::npos) std::abort();
      // The line makes a frame again, and that frame the same line.
      std::string again, line2;
      if (!platform::MonitorLineToAx25(line, &again) ||
          !platform::Ax25ToMonitorLine(again, &line2) || line2 != line)
        std::abort();
      printed.clear();
      tnc.Heard(line, &printed);
    });
  }
  // The same bytes typed by the station never upset the text interface.
  std::vector<std::string> frames;
  printed.clear();
  tnc.FromStation(stream, &printed, &frames);
  for (const std::string& f : frames) {
    std::string bytes;
    if (!platform::MonitorLineToAx25(f, &bytes)) std::abort();
  }
  return 0;
}
