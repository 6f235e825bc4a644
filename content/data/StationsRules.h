#pragma once
// The reader and the checks of stations.json (called by the content loader).

#include "content/data/JsonRead.h"
#include "content/data/StationsData.h"

namespace grimward::json_read {

struct StationsFile {
  std::string schema;
  StationsData stations;
};

bool Fields(Obj& o, StationData& s);
bool Fields(Obj& o, StationsData& s);
bool Fields(Obj& o, StationsFile& f);

// Errors: the merchant is locked by level, two triggers overlap (a hero could stand in two at
// once), a radius is not positive or a level is negative. Warnings: a station outside the home
// plaza (z <= 36, where the hero walks before the lane), a level of exactly 1 (the stored level
// reads 0 until the first level-up, so 1 opens only after level 2 is reached and read back).
void CheckStations(FileReader& r, const StationsData& s);

}  // namespace grimward::json_read

namespace grimward {
class LoadContext;
// Opens stations.json, checks it and moves it into the content set.
void LoadStations(LoadContext& ctx);
}  // namespace grimward
