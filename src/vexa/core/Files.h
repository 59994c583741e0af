// File names and whole files: the name rules every file prompt uses, the stamp of default
// names, the listing of a directory on the screen, and the write of a whole file.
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

// Writes `text` whole to `dos_path`: to a temporary name beside it, then renamed over it, so
// that a full disk or a crash never leaves a torn file and an older file stays until the new
// one is complete. Failures raise their numbered error; false when nothing was written.
bool WriteWholeFile(Station& st, std::string_view dos_path, std::string_view text);

}  // namespace vexa
