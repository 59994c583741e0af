// The backup name prompts.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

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
