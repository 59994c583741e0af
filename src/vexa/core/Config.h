// The configuration file "\CFIG800." + extension in the DOS root: 55 lines written whole by
// SETUP-SAVE and read once at start, field by field in the same order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

struct Station;
struct Settings;

// The number of lines of the file.
inline constexpr int kConfigLines = 55;
// Line 8's text after the maximum gap.
inline constexpr const char* kMaxGapText = ", Maximum seconds between packets";

// Reads the file named st.core.cfig_name into the settings. A missing file leaves the last
// error at 53 and reads nothing; a file that ends early leaves the settings not read at their
// values and the last error at 62. Then derives the own time stamp and identity.
void ReadConfig(Station& st);

// The first line of a configuration text that cannot be a configuration file: control
// characters, or words where a line holds only numbers.
struct ConfigDamage {
  int line = 0;
  std::string what;
};
std::optional<ConfigDamage> FindConfigDamage(std::string_view text);

// SETUP-SAVE: asks for the extension (AskConfigExtension), writes the whole file, redraws the
// settings status line and makes the saved map view the home view.
void WriteConfig(Station& st);

// Writes the whole file under st.core.cfig_name, without a question; false when it could not be
// opened (the error handler has named it then).
bool SaveConfig(Station& st);

// Asks for the extension of the file to save and sets st.core.cfig_name / cfig_ext.
void AskConfigExtension(Station& st);

// The 55 lines of the file for a settings record, without line ends.
std::vector<std::string> ConfigLines(const Settings& s);

// The host file name of a CFIG name: DOS drops the blanks that pad a short extension.
std::string ConfigOpenName(const std::string& cfig_name);

}  // namespace vexa
