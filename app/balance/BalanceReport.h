#pragma once
// The balance command's output: a text table (one row per map, then the footer), or one JSON
// object per map and the footer's object (docs/balance.md).

#include <string>
#include <vector>

#include "app/balance/BalanceTable.h"

namespace grimward::balance {

std::string RowJson(const MapRow& row);
std::string FooterJson(const Footer& footer);
std::string ReportJsonLines(const std::vector<MapRow>& rows, const Footer& footer);
std::string ReportTable(const std::vector<MapRow>& rows, const Footer& footer);

}  // namespace grimward::balance
