// fuzz_digitizer: bytes from the digitizer tablet read by the editor's command passes: each
// record moves the cursor, begins a feature or adds a point by its button, on a tablet whose
// two reference points come from the first bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzEditor.h"
#include "korvel/Commands.h"
#include "korvel/Digitizer.h"
#include "support/FakeSerial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzEditor* fuzz = new fuzzing::FuzzEditor();
  if (size < 4) return 0;
  fuzz->Reset();
  korvel::Editor& ed = fuzz->ed;
  korvel::DigitizerState& t = ed.tablet;
  t.upper_lat = 38.5 + data[0] / 256.0, t.upper_lon = 77.0;
  t.lower_lat = 38.0, t.lower_lon = 76.0 + data[1] / 256.0;
  t.xd1 = 1000 + data[2], t.yd1 = 3000;
  t.xd2 = 2000, t.yd2 = 1000 + data[3];
  t.one_button = data[0] & 1;
  korvel::Calibrate(&t);
  ed.state.digitizer_cursor_mode = data[1] & 1;
  auto port = std::make_unique<testing_support::FakeSerialPort>(&fuzz->clock);
  port->Feed(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
  ed.tablet_port = std::move(port);
  ed.state.digitizer_connected = true;
  try {
    for (int pass = 0; pass < 64 && korvel::DigitizerWaiting(ed); ++pass) korvel::CommandPass(ed);
  } catch (const korvel::ResumeCommandLoop&) {
    // An error the handler could not resume in place: the command loop starts over.
  } catch (const fuzzing::NoMoreKeys&) {
    // A command that asks the operator (a feature's name) ends the input.
  }
  if (!fuzzing::MapHolds(ed.map)) std::abort();
  return 0;
}
