/*
 * Fills in what the station errands share, building scene paths from short names; the callbacks
 * stay unset here.
 */
#include "app/shop/StationErrands.h"

namespace grimward::shop {

Errand AtStation(const std::string& name, const std::string& station, const std::string& panel) {
  Errand e;
  e.name = name;
  e.phase = Phase::Fight;
  e.stationRoot = "Stations/Station" + station;
  e.panel = "Canvas/" + panel;
  e.close = e.panel + "/BtClose";
  return e;
}

}  // namespace grimward::shop
