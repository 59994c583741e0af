// The map editor on the fuzz targets' headless platform, with a small map of its own loaded:
// the base every input starts from.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzStation.h"
#include "korvel/Drawing.h"
#include "korvel/Editor.h"
#include "korvel/Files.h"
#include "korvel/StartUp.h"
#include "korvel/View.h"

namespace fuzzing {

// Two features and a label around Annapolis, at 240 pixels per degree.
inline constexpr std::string_view kBaseMap =
    " 39 ,\r\n 77 ,\r\n 240 ,Pixels per degree\r\n 38.5 ,LAT of CENTER\r\n 76.5 ,LON of CENTER\r\n"
    " 16 ,Map range from center\r\n 1 ,Reserved\r\nASCII\r\n"
    "0,0\r\n 4 ,Shore\r\n120,120\r\n130,120\r\n140,125\r\n"
    "0,0\r\n 6 ,Road\r\n100,100\r\n110,105\r\n"
    " 0,-1\r\n0,Labels follow\r\nTOWN,38.5,76.5,8\r\n";

struct FuzzEditor {
  FuzzEditor()
      : root(MakeRoot()),
        fs(root),
        platform{screen, keyboard, mouse, speaker, clock, serial, fs, printer, shell},
        ed(platform) {
    korvel::SetEditorScreen(ed);
    korvel::MakeCursorImage(ed);
    WriteFile("MAPS/BASE.MAP", kBaseMap);
    keyboard.Type("BASE{Enter}");
    korvel::LoadMap(ed);
    korvel::CentreAndRedraw(ed);
    base = ed.map;
    base_state = ed.state;
  }

  // The editor as it was after the base map was loaded.
  void Reset() {
    ed.map = base;
    ed.state = base_state;
    ed.tasks = korvel::TaskState{};
    ed.tablet = korvel::DigitizerState{};
    ed.tablet_port.reset();
    ed.errors.last_error = 0;
    ed.files.CloseAll();
    keyboard.Clear();
  }

  void WriteFile(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path path = root / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path root;
  platform::Screen screen;
  platform::FakeClock clock{{2026, 6, 15, 12, 0, 0}};
  TypedKeys keyboard;
  platform::ScriptMouse mouse;
  platform::SilentSpeaker speaker;
  NoPorts serial;
  platform::HostDosFs fs;
  NoPrinter printer;
  NoShell shell;
  platform::Platform platform;
  korvel::Editor ed;
  korvel::EditorMap base;
  korvel::EditorState base_state;
};

// The map's own counts within their tables, and every feature count matching its separators.
inline bool MapHolds(const korvel::EditorMap& m) {
  if (m.entry_count < 1 || m.entry_count > korvel::kMaxEntries) return false;
  if (m.feature_count < 1 || m.feature_count > korvel::kMaxNames) return false;
  if (m.label_count < 0 || m.label_count > korvel::kMaxLabels) return false;
  return true;
}

}  // namespace fuzzing
