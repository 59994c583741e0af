// Fuzz target: arbitrary configuration files read at start-up (the damage check, then the
// field-by-field read of the files that pass it). The station then runs on what was read: the
// view scale, the status lines and the mode box, the ports opened, the housekeeping with its
// transmit schedule and a pass of the main loop, the speaker signals. Whatever was read, the
// file the station writes from it must read back to the same settings (the read adds the own
// time stamp, so the second write is compared).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzStation.h"
#include "vexa/core/Config.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"

namespace {

std::vector<std::string> ReadBack(fuzzing::FuzzStation& fuzz, const std::string& text) {
  {
    std::ofstream f(fuzz.root / "CFIG800.VEX", std::ios::binary | std::ios::trunc);
    f << text;
  }
  fuzz.st.settings = vexa::Settings{};
  fuzz.st.errors.last_error = 0;
  vexa::ReadConfig(fuzz.st);
  return vexa::ConfigLines(fuzz.st.settings);
}

// Everything that takes its numbers from the settings at start and in the first passes.
void RunOn(fuzzing::FuzzStation& fuzz) {
  vexa::Station& st = fuzz.st;
  vexa::ComputeViewScale(st);
  vexa::OpenPorts(st);
  vexa::ShowSettingsLine(st);
  vexa::ShowControlLine(st);
  vexa::ShowModeBox(st);
  vexa::Beep(st, 13);
  vexa::SendCw(st, "EH");
  for (int pass = 0; pass < 3; ++pass) {
    vexa::Housekeeping(st);
    vexa::MainLoopPass(st, vexa::LoopPorts{});
    fuzz.clock.Advance(5);
  }
  vexa::ShowCountdowns(st);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = [] {
    auto* f = new fuzzing::FuzzStation();
    f->UseMaps();
    return f;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A damaged file is only named (with a notice that waits for a key) and not read: the check
  // itself is what runs for it.
  if (vexa::FindConfigDamage(text)) return 0;
  const std::vector<std::string> first = ReadBack(*fuzz, text);
  try {
    RunOn(*fuzz);
  } catch (const fuzzing::NoMoreKeys&) {
    // A notice that waits for a key ends the run on this file.
  }
  const std::vector<std::string> second = ReadBack(*fuzz, Joined(first));
  const std::vector<std::string> third = ReadBack(*fuzz, Joined(second));
  if (third != second) {
    for (size_t i = 0; i < second.size() && i < third.size(); ++i)
      if (second[i] != third[i])
        std::fprintf(stderr, "line %zu: [%s] then [%s]\n", i + 1, second[i].c_str(),
                     third[i].c_str());
    std::abort();  // a setting changed on its way through the file
  }
  return 0;
}
