/*
 * Reads stations.json into a StationsFile, checks it and copies the stations into the content set.
 * The Fields overloads nest: the file record reads the station table, which reads one StationData
 * per StationId. CheckStations runs on the finished table, because it compares stations with one
 * another, and reports through the FileReader without stopping. LoadStations ties the steps
 * together and leaves the set's stations as they were when Open fails.
 */
#include "content/data/StationsRules.h"

#include "content/data/LoadContext.h"

#include <cmath>
#include <string>

namespace grimward::json_read {

namespace {
constexpr float kPlazaEndZ = 36;
const Path kRoot("/stations");
}  // namespace

bool Fields(Obj& o, StationData& s) {
  bool ok = o.Req("position", s.position);
  ok = o.Req("triggerRadius", s.triggerRadius) && ok;
  // The one optional field: when absent, the level keeps its default of 0.
  ok = o.Opt("levelUnlock", s.levelUnlock) && ok;
  return o.Req("checkUnlock", s.checkUnlock) && ok;
}

bool Fields(Obj& o, StationsData& s) {
  bool ok = true;
  // The JSON keys are the enum's names, so a new StationId needs its name in EnumNames and an
  // entry in the file, as each one is required.
  for (int i = 0; i < EnumCount<StationId>(); ++i) {
    auto id = static_cast<StationId>(i);
    ok = o.Req(EnumName(id), s.Of(id)) && ok;
  }
  return ok;
}

bool Fields(Obj& o, StationsFile& f) {
  bool ok = o.Req("schema", f.schema);
  return o.Req("stations", f.stations) && ok;
}

void CheckStations(FileReader& r, const StationsData& s) {
  for (int i = 0; i < EnumCount<StationId>(); ++i) {
    auto id = static_cast<StationId>(i);
    const StationData& st = s.Of(id);
    const Path p = kRoot.Key(EnumName(id));
    if (!(st.triggerRadius > 0)) r.Error(p + "/triggerRadius", "must be > 0");
    if (st.levelUnlock < 0) r.Error(p + "/levelUnlock", "must be >= 0");
    if (id == StationId::merchant && st.checkUnlock != StationCheck::never)
      r.Error(p + "/checkUnlock", "the merchant is open from the start: must be \"never\"");
    if (st.levelUnlock == 1)
      r.Warn(p + "/levelUnlock",
             "1 reads as locked until the first level-up (a missing level counts as 0)");
    if (st.position.z > kPlazaEndZ)
      r.Warn(p + "/position", "outside the home plaza (z <= 36): the hero meets it in the lane");
    // Going up to j < i compares each pair once and no station with itself; the error lands on the
    // later of the two.
    for (int j = 0; j < i; ++j) {
      auto other = static_cast<StationId>(j);
      const StationData& o = s.Of(other);
      float dx = st.position.x - o.position.x, dz = st.position.z - o.position.z;
      // Distance on the ground, height ignored. Circles that just touch pass: two radii of 2.5
      // with centres 5 apart give 5 < 5, which is false; 4.9 apart is an error.
      if (std::hypot(dx, dz) < st.triggerRadius + o.triggerRadius)
        r.Error(p + "/position", "its trigger overlaps the " + std::string(EnumName(other)) +
                                     " station's (one station at a time)");
    }
  }
}

}  // namespace grimward::json_read

namespace grimward {

void LoadStations(LoadContext& ctx) {
  json_read::FileReader r(ctx.report, "stations.json");
  json_read::StationsFile f;
  if (!ctx.Open("stations.json", r, f)) return;
  json_read::CheckStations(r, f.stations);
  ctx.set.stations = f.stations;
}

}  // namespace grimward
