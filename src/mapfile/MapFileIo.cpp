// Map files and map lists on the DOS file system.
#include "mapfile/MapFileIo.h"

#include <string>

namespace mapfile {

// Connects the parsers and the formatter to numbered DOS files and their error model. Reading
// fetches the whole text, parses it, raises the first problem found and still returns the part
// that was read. Writing formats the complete text before it opens the file. The marker is set
// before Raise so that it describes the error being raised.
bool ReportProblem(common::ErrorModel& errors, const ReadProblem& problem,
                   std::string_view routine) {
  if (problem.ok()) return false;
  errors.marker =
      std::string(routine) + " ln " + std::to_string(problem.line) + ": " + problem.what;
  return errors.Raise(problem.error);
}

std::optional<MapFile> ReadMapFile(common::DosFiles& files, std::string_view dos_path,
                                   const ReadLimits& limits) {
  const auto text = files.ReadWhole(dos_path);
  if (!text) return std::nullopt;
  MapReadResult r = ParseMap(*text, limits);
  ReportProblem(files.errors(), r.problem, "MapRead");
  // A member of a local is not moved by itself; without std::move the whole map would be copied.
  return std::move(r.map);
}

std::optional<MapList> ReadMapListFile(common::DosFiles& files, std::string_view dos_path,
                                       const MapListLimits& limits) {
  const auto text = files.ReadWhole(dos_path);
  if (!text) return std::nullopt;
  MapListReadResult r = ParseMapList(*text, limits);
  ReportProblem(files.errors(), r.problem, "MapList");
  return std::move(r.list);
}

bool WriteMapFile(common::DosFiles& files, int number, std::string_view dos_path,
                  const MapFile& map, Variant variant) {
  const MapWriteResult w = FormatMap(map, variant);
  // Tested before Open, so a point that cannot be coded leaves an existing file untouched.
  if (!w.ok) return false;
  if (!files.Open(number, dos_path, common::FileMode::kOutput)) return false;
  files.Print(number, w.text);
  const int errors_before = files.errors().count;
  files.Close(number);
  return files.errors().count == errors_before;
}

}  // namespace mapfile
