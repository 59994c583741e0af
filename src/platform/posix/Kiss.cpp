// KISS frames out.
#include "platform/posix/Kiss.h"

namespace platform {

// Frames data between FEND marks after a byte with the port in its high bits (port 1 gives 0x10),
// escaping marks inside so none ends the frame early.
void AppendKissFrame(std::string_view data, int port, std::string* out) {
  out->push_back(kKissFend);
  out->push_back(static_cast<char>((port & 0x0F) << 4));
  for (char c : data) {
    if (c == kKissFend) {
      out->push_back(kKissFesc);
      out->push_back(kKissTfend);
    } else if (c == kKissFesc) {
      out->push_back(kKissFesc);
      out->push_back(kKissTfesc);
    } else {
      out->push_back(c);
    }
  }
  out->push_back(kKissFend);
}

}  // namespace platform
