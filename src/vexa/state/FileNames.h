// The file-name rules shared by every file prompt, and the backup name prompts.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

// Completes `name`: ".ext" is added when it has no "." from its third character on, and
// "dir\" is put in front unless it names a drive ("A:"), begins with "\" or begins with "..".
// An empty name gets no extension.
std::string FixFileName(std::string_view name, std::string_view dir, std::string_view ext);
// The same on the file name variable (st.errors.current_file).
void FixFileName(Station& st, std::string_view dir, std::string_view ext);

// The ddhhmm of the present local time, for default file names.
std::string NameStamp(const Station& st);

// Lists the files matching `pattern` (for example "BAKS\*.*") from row `row` on, five names a
// row, on the present screen; returns the row after the last one written.
int ListFileNames(Station& st, std::string_view pattern, int row);

// FILE Load and Append: clears the screen, lists BAKS and asks for the name. Leaves the name
// ("B" stands for BACKUP.BK), or "" for none, in the file name variable.
void AskReloadName(Station& st);
// The save-name question with the present name as default; "N" stands for NONE. Leaves the
// completed name (BAKS, "BK") in the file name variable.
void AskSaveName(Station& st);

inline constexpr std::string_view kReloadPrompt =
    "Enter file for reload (B for BACKUP or CR for none):";
inline constexpr std::string_view kNoSaveName = "BAKS\\NONE.BK";

}  // namespace vexa
