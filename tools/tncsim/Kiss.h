// The KISS side of the stand-in: frames to and from the computer as KISS data frames holding
// AX.25 UI frames, as a software or hardware KISS TNC exchanges them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Frame.h"

namespace tncsim {

// The AX.25 UI frame (addresses, control 03h, PID F0h, information) of a frame.
std::string EncodeAx25(const Frame& frame);
// A frame from AX.25 bytes; nothing for a frame that is not a well-formed UI frame.
std::optional<Frame> DecodeAx25(std::string_view bytes);

// One KISS data frame on port 0.
std::string EncodeKiss(const Frame& frame);

// Collects KISS frames from the computer's byte stream.
class KissReader {
 public:
  // The UI frames completed by `bytes`; everything else is dropped.
  std::vector<Frame> Feed(std::string_view bytes);

 private:
  std::string frame_;
  bool in_frame_ = false;
  bool escaped_ = false;
};

}  // namespace tncsim
