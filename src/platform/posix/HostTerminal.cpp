// Terminal devices on the host in raw mode.
#include "platform/posix/HostTerminal.h"

namespace platform {
namespace {

// B0 stands for a rate not in the table, such as 14400; the caller must not set it, since termios
// takes B0 as a hang-up.
speed_t BaudConstant(int baud) {
  switch (baud) {
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B0;
  }
}

}  // namespace

void SetRawTermios(termios* t, int baud, Framing framing) {
  cfmakeraw(t);
  t->c_cflag |= CLOCAL | CREAD;
  // cfmakeraw leaves stop bits, PARODD and flow control alone, so a device's earlier settings
  // would otherwise survive.
  t->c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | PARODD | CRTSCTS);
  if (framing.parity != Parity::kNone) t->c_cflag |= PARENB;
  if (framing.parity == Parity::kOdd) t->c_cflag |= PARODD;
  // CSIZE is a multi-bit field, cleared before the new size is set; any count but 7 gives 8 bits.
  t->c_cflag = (t->c_cflag & ~static_cast<tcflag_t>(CSIZE)) | (framing.data_bits == 7 ? CS7 : CS8);
  if (const speed_t s = BaudConstant(baud); s != B0) {
    cfsetispeed(t, s);
    cfsetospeed(t, s);
  }
}

void MakeRawTerminal(int fd, int baud, Framing framing) {
  termios t{};
  // A descriptor that is no terminal fails here and is left untouched.
  if (tcgetattr(fd, &t) != 0) return;
  SetRawTermios(&t, baud, framing);
  tcsetattr(fd, TCSANOW, &t);
}

}  // namespace platform
