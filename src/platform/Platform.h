// Everything the programs reach of the machine, in one bundle handed to them at start.
#pragma once

#include "platform/Clock.h"
#include "platform/DosFileSystem.h"
#include "platform/Keyboard.h"
#include "platform/Mouse.h"
#include "platform/Printer.h"
#include "platform/RunControl.h"
#include "platform/Serial.h"
#include "platform/Shell.h"
#include "platform/Speaker.h"
#include "platform/raster/Screen.h"

namespace platform {

struct Platform {
  Screen& screen;
  Keyboard& keyboard;
  Mouse& mouse;
  Speaker& speaker;
  Clock& clock;
  SerialPorts& serial;
  DosFileSystem& fs;
  Printer& printer;
  Shell& shell;
  // How the run is told to end from outside (the front end's); none where a test builds the
  // platform without it.
  RunControl* control = nullptr;
};

}  // namespace platform
