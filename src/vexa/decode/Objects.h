// Objects: the handler the intake calls for object and item frames, and the own objects' place
// in the state dump.
#pragma once

#include <string>

#include "vexa/tables/Decoded.h"
#include "vexa/tables/Records.h"

namespace vexa {

struct Station;

// The two layouts of an object frame the intake hands over.
enum class ObjectForm {
  kSemicolon,  // ";" + name (9) + "*" or kill mark + time stamp + position ...
  kOlder,      // name (9) + "*" or kill mark + time stamp + position ...
};

// The object handler, on the line being decoded (st.decode.line, colon and source key). An
// older-form frame is an object only when its latitude hemisphere (information character 25)
// is "N" or "S"; an object named like the own station is never taken (it would overwrite the
// own position). For an object: the ";" is dropped, the object becomes the station of `out`
// (added when missing, which marks its tag), the line is rewritten as a frame from the object whose
// information field begins with the live or killed mark, 80 blanks follow and information
// characters 65-70 carry "<" + the last four characters of the sender's call + ">". The source key,
// colon and header positions of st.decode then describe the rewritten line, and
// st.decode.object_frame is set. Returns false, leaving the line as it was, when the frame is
// not an object (it then goes on to the status text).
bool HandleObject(Station& st, ObjectForm form, Decoded& out);

// The state dump section "OBJECTS n": the own objects, one line each with the index, the name
// and type (columns 1-11), the interval and the next due time.
std::string DumpObjectSection(const Station& st);

}  // namespace vexa
