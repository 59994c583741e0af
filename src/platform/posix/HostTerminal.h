// Terminal devices on the host: raw mode at a rate and framing, and the size of the receive
// buffer every host port keeps.
#pragma once

#include <termios.h>

#include <cstddef>

#include "platform/Serial.h"

namespace platform {

// Size of the host-side receive buffer: far beyond the 2048 bytes a program asks for, so that a
// prompt holding the main loop loses nothing.
inline constexpr size_t kHostReceiveBuffer = 1 << 20;

// Puts a terminal device into raw mode at `baud` (unknown rates leave the speed as it is),
// 8N1 unless told otherwise.
void MakeRawTerminal(int fd, int baud, Framing framing = {});
// The settings MakeRawTerminal gives a device, made from its present ones. On its own because
// a pseudo-terminal keeps 8 bits without parity whatever it is told, so a test cannot read
// the framing back from one.
void SetRawTermios(termios* t, int baud, Framing framing);

}  // namespace platform
