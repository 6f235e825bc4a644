#pragma once
// The balance command's plot: an SVG of fixed layout (viewBox 0 0 1200 900, four panels:
// win % per map, fight seconds per map, the dps at the winning start against the dps the win
// took, gold and gems by source and by sink), written as text with no library. The same rows
// give the same bytes.

#include <string>
#include <vector>

#include "app/balance/BalanceTable.h"

namespace grimward::balance {

std::string PlotSvg(const std::vector<MapRow>& rows, const Footer& footer);

}  // namespace grimward::balance
