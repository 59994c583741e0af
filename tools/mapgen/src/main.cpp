// The map converter: makes the shipped maps, map lists and credits from the outline data.
//   mapgen DATA_DIR INSTALLATION_DIR   (DATA_DIR: the folder holding the data packages)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "MapSets.h"
#include "mapfile/MapFile.h"

namespace {

// Builds each recipe from the data folder, formats it as compressed map text and writes it under
// the installation directory; two map lists and a credits text made from the same recipes follow.
// Failures reach main as exceptions, which it prints before returning 1, while a wrong argument
// count returns 2. Files are written one by one, so a run that fails part way leaves the earlier
// ones in place.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Small texts may still sit in the stream's buffer here, so the flush comes before the check. A
  // file that did not open or a full disk then raises an error, which the destructor would
  // swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mapgen DATA_DIR INSTALLATION_DIR\n");
    return 2;
  }
  try {
    mapgen::DataFolder data(argv[1]);
    const std::filesystem::path out = argv[2];
    const auto& maps = mapgen::ShippedMaps();
    for (const mapgen::MapRecipe& recipe : maps) {
      const mapgen::BuiltMap built = mapgen::BuildMap(recipe, data);
      const auto text = mapfile::FormatMap(built.map, mapfile::Variant::kCompressed);
      if (!text.ok) throw std::runtime_error(recipe.file + ": a point lies outside the code");
      WriteFile(out / "MAPS" / recipe.file, text.text);
      std::printf("%-13s ppd %5g  points %4d  labels %3zu  tolerance %.2f\n", recipe.file.c_str(),
                  static_cast<double>(built.map.ppd()), built.map.entry_count(),
                  built.map.labels.size(), built.tolerance);
    }
    WriteFile(out / "MAPLISTS" / "MAPLIST.USA", mapgen::MapListText(maps, true));
    WriteFile(out / "MAPLISTS" / "MAPLIST.WLD", mapgen::MapListText(maps, false));
    WriteFile(out / "MAPS" / "VEXAMAPS.TXT", mapgen::CreditsText(maps));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mapgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
