// The editor's start.
#include "korvel/StartUp.h"

#include "korvel/Commands.h"
#include "korvel/Drawing.h"
#include "korvel/Editor.h"
#include "korvel/ErrorHandler.h"
#include "korvel/Files.h"
#include "korvel/Help.h"
#include "korvel/View.h"

namespace korvel {

void SetEditorScreen(Editor& ed) {
  platform::Screen& s = ed.platform.screen;
  s.SetMode(9);
  s.SetTextRows(43);
  s.SetColor(15, 0);
}

void ReloadEditor(Editor& ed) {
  ResetEditorState(ed);
  ed.state.mouse_present = ed.platform.mouse.Reset() == -1;
  ShowHelp(ed, true);
  try {
    LoadMap(ed);
  } catch (const ResumeCommandLoop&) {
    // The handler has shown the error; the map read so far is drawn.
  }
  CentreAndRedraw(ed);
}

void StartEditor(Editor& ed) {
  SetEditorScreen(ed);
  MakeCursorImage(ed);
  ShowOpeningPage(ed, true);
  InstallEditorErrorHandler(ed);
  ReloadEditor(ed);
  CommandLoop(ed);
}

}  // namespace korvel
