// The symbol chart of both tables, as a golden image, and its alternating shift.
#include "SymbolRig.h"
#include "vexa/symbols/SymbolScreens.h"

namespace vexa {
namespace {

using SymbolChartTest = SymbolRig;

TEST_F(SymbolChartTest, ShowsBothTablesWithTheirCharacters) {
  ShowSymbolChart(st);
  EXPECT_EQ(testing_support::CompareGolden(screen(), "symbols_chart"), "");
  // The first pair ("/ " and "\ ") stands at x 21, y 22; its character cell is blank, the
  // pair of "!" has its "!" beside it.
  EXPECT_EQ(screen().RowText(2).substr(16, 1), "!");
  EXPECT_EQ(screen().RowText(22).substr(36, 43), "Table [/] for left one, Table [\\] for right");
}

}  // namespace
}  // namespace vexa
