// Map files and map lists on the DOS file system: opened through the numbered files, so that a
// missing file or path raises its error, and a file that cannot be read raises its problem.
#pragma once

#include <optional>
#include <string_view>

#include "common/DosFiles.h"
#include "common/ErrorModel.h"
#include "mapfile/MapFile.h"
#include "mapfile/MapList.h"

namespace mapfile {

// Raises the problem's error with the progress marker naming the routine, the line and what was
// wrong ("MapLoad ln 17: point line is not two whole numbers"); the current file name already
// names the file. Nothing when there is no problem. True when the handler asked for a retry.
bool ReportProblem(common::ErrorModel& errors, const ReadProblem& problem,
                   std::string_view routine);

// Nothing when the file could not be opened (its error was raised). A file that could be read
// only in part gives what was read, after its problem was raised.
std::optional<MapFile> ReadMapFile(common::DosFiles& files, std::string_view dos_path,
                                   const ReadLimits& limits = {});
std::optional<MapList> ReadMapListFile(common::DosFiles& files, std::string_view dos_path,
                                       const MapListLimits& limits = {});

// Writes the map in the variant on file `number`. False when a point cannot be coded in that
// variant (nothing is written) or the file could not be written (its error was raised).
bool WriteMapFile(common::DosFiles& files, int number, std::string_view dos_path,
                  const MapFile& map, Variant variant);

}  // namespace mapfile
