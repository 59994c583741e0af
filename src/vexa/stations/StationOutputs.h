// The station table towards a GPS or a mapping program: waypoint sentences, the synthetic GGA
// sentences of one station, and the street-atlas position file.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

// "$" + body + "*" + the two hex digits of the XOR of the body + CR LF.
std::string NmeaSentence(std::string_view body);
// GPS-Waypoints: one "$GPWPL" per station to the GPS on the second port.
void SendWaypoints(Station& st);
// The synthetic GGA (and GSA, GSV, VTG) sentences of station `index` to the second port, when
// "OutGGA" is on.
void OutputGga(Station& st, int index);
// "Klynas": the street-atlas position file STREETS.GPS, written through "temp.pos".
void WriteStreetsFile(Station& st);

}  // namespace vexa
