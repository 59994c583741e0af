// Golden images: a screen compared with a PNG kept in tests/fixtures/golden. The files are
// rewritten only when the environment variable VEXA_UPDATE_GOLDEN is set to 1.
#pragma once

#include <string>

#include "platform/raster/Screen.h"

namespace testing_support {

// Empty when the screen matches tests/fixtures/golden/<name>.png, else what differs (and the
// screen as it is, written next to the test binaries for a look).
std::string CompareGolden(const platform::Screen& screen, const std::string& name);

}  // namespace testing_support
