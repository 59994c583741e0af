// What the operator sees of the symbols: the picker that chooses a symbol by name, the chart
// of all symbols, and the notice of the symbol filter over the map.
#pragma once

#include <optional>
#include <string>

namespace vexa {

struct Station;

// Chooses a symbol by the first letter of its name, a numbered choice and, for the
// overlay-capable alternate symbols, an overlay character. Nothing when the operator ends
// without a choice or the name file cannot be read.
std::optional<std::string> PickSymbol(Station& st);

// The prompt line of the picker for the names beginning with `letter`, and how many there
// are ("Select:" leads when at most six match).
std::string PickerList(const Station& st, char letter, int* matches);

// Clears the screen and draws every symbol of both tables with its character.
void ShowSymbolChart(Station& st);

// While a selection is active (show-all off), names the filter in the title area.
void ShowSymbolFilterNotice(Station& st);

}  // namespace vexa
