/*
 * Bakes walkable meshes from ground triangles and boxes with Recast and walks agents along Detour
 * paths over them. Build fills a fresh set of sources and its narrowest layer, and swaps it in
 * when that layer succeeded. Queries turn a radius into a whole number of eroded cells and use the
 * layer kept under that number, baking it from the stored sources on first use. Agents list
 * themselves while enabled, and the Navigation phase steps each listed one: snap to the mesh,
 * re-plan if dirty, spend the step's distance along the corners.
 */
#include "engine/nav/Nav.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/services/Log.h"

namespace engine {

namespace {
// Bounds both the polygon corridor and the corner list in FindPath, so a longer route comes back
// cut short and is walked as a partial one.
constexpr int kMaxPolys = 512;
// BuildLayer sets this bit on walkable polygons and the layer's filter asks for it; if the two
// differ, queries find nothing.
constexpr unsigned short kWalkFlag = 1;

// Owns the intermediate Recast stages, so each early return in BuildLayer frees what was allocated
// so far; stages not reached are null, which the free functions accept.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// One radius class: a Detour mesh eroded for it and its query.
struct NavLayer {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  NavLayer() { filter.setIncludeFlags(kWalkFlag); }
  NavLayer(const NavLayer&) = delete;
  NavLayer& operator=(const NavLayer&) = delete;
  ~NavLayer() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  bool Nearest(Vec3 p, float maxDistance, dtPolyRef& ref, Vec3& out) const {
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    float pt[3] = {p.x, p.y, p.z}, near[3];
    // A search that finds no polygon still reports success, with a zero ref, so both are checked.
    if (dtStatusFailed(query->findNearestPoly(pt, ext, &filter, &ref, near)) || !ref) return false;
    out = {near[0], near[1], near[2]};
    Vec3 d = out - p;
    // The search box has square corners: with maxDistance 1, a point 1 off in x and 1 off in z
    // lies 1.41 away and is refused here.
    return std::sqrt(d.x * d.x + d.z * d.z) <= maxDistance && std::fabs(d.y) <= maxDistance;
  }
};

bool Fail(const char* what) {
  Log().Error("navmesh: {}", what);
  return false;
}

// Recast from the ground triangles with the obstacles cut out, eroded by radiusCells. A tight
// outline follows the eroded edge within half a cell (the wider classes, so their corners
// keep the radius); the narrowest class keeps the looser outline it always had.
std::unique_ptr<NavLayer> BuildLayer(const std::vector<float>& verts, const std::vector<int>& idx,
                                     const std::vector<NavObstacle>& obstacles,
                                     const NavBuildSettings& s, int radiusCells,
                                     bool tightOutline) {
  int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(idx.size() / 3);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height rounds up and climb rounds down, so both err on the strict side. The default settings
  // give 2.0 / 0.2 = 10 cells of headroom and 0.4 / 0.2 = 2 cells of climb.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = radiusCells;
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = tightOutline ? 0.5f : 1.3f;
  // Region sizes are in cells: at a cell size of 0.25, 8 cells are half a square unit, and regions
  // under 400 cells (25 square units) are merged into neighbours where possible.
  cfg.minRegionArea = 8;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Keeps an agent's height above the highest ground inside the grid.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  auto fail = [](const char* what) {
    Fail(what);
    return std::unique_ptr<NavLayer>();
  };
  rcContext ctx(false);
  RecastParts p;
  p.solid = rcAllocHeightfield();
  if (!rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch))
    return fail("heightfield");
  // Zero is Recast's null area. The marking call changes only triangles within the slope limit, so
  // steeper ones stay unwalkable.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, idx.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, idx.data(), areas.data(), ntris, *p.solid,
                            cfg.walkableClimb))
    return fail("rasterize");
  // This filter can make a span walkable when it is a small step above a walkable one; the next
  // two only take walkability away, so they have the last word.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);
  p.chf = rcAllocCompactHeightfield();
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.chf))
    return fail("compact heightfield");
  // Walls are cut out first, so the erosion keeps agents a radius away from them too.
  for (const auto& o : obstacles) {
    float poly[12];
    // Corners of a unit square, scaled and rotated into the box's footprint. The rotation affects
    // only this outline: the vertical range below uses the unrotated half height, so boxes are
    // expected to turn about the vertical axis.
    Vec3 corners[4] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
      Vec3 local{corners[i].x * o.halfExtents.x, 0, corners[i].z * o.halfExtents.z};
      Vec3 w = o.center + o.rotation * local;
      poly[i * 3] = w.x;
      poly[i * 3 + 1] = w.y;
      poly[i * 3 + 2] = w.z;
    }
    // The cut starts an agent's height below the box, so ground without headroom under it goes
    // too. With height 2, a box from 2.5 to 3.5 cuts from 0.5 up: ground at 1 is lost, ground at 0
    // stays.
    rcMarkConvexPolyArea(&ctx, poly, 4, o.center.y - o.halfExtents.y - s.agentHeight,
                         o.center.y + o.halfExtents.y, RC_NULL_AREA, *p.chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf)) return fail("erode");
  if (!rcBuildDistanceField(&ctx, *p.chf)) return fail("distance field");
  if (!rcBuildRegions(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("regions");
  p.cset = rcAllocContourSet();
  if (!rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.cset))
    return fail("contours");
  p.pmesh = rcAllocPolyMesh();
  if (!rcBuildPolyMesh(&ctx, *p.cset, cfg.maxVertsPerPoly, *p.pmesh)) return fail("poly mesh");
  p.dmesh = rcAllocPolyMeshDetail();
  if (!rcBuildPolyMeshDetail(&ctx, *p.pmesh, *p.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *p.dmesh))
    return fail("detail mesh");
  if (p.pmesh->npolys == 0) return fail("nothing walkable");
  // Detour filters by flags, not by Recast's areas, so walkability is carried over here.
  for (int i = 0; i < p.pmesh->npolys; ++i)
    p.pmesh->flags[i] = p.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = p.pmesh->verts;
  params.vertCount = p.pmesh->nverts;
  params.polys = p.pmesh->polys;
  params.polyAreas = p.pmesh->areas;
  params.polyFlags = p.pmesh->flags;
  params.polyCount = p.pmesh->npolys;
  params.nvp = p.pmesh->nvp;
  params.detailMeshes = p.dmesh->meshes;
  params.detailVerts = p.dmesh->verts;
  params.detailVertsCount = p.dmesh->nverts;
  params.detailTris = p.dmesh->tris;
  params.detailTriCount = p.dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = static_cast<float>(radiusCells) * cfg.cs;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, p.pmesh->bmin);
  rcVcopy(params.bmax, p.pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // On success the buffer is ours until a mesh takes it over.
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("navmesh data");
  auto layer = std::make_unique<NavLayer>();
  layer->mesh = dtAllocNavMesh();
  // With this flag a successful init hands the buffer to the mesh, which frees it with the tile;
  // after a failure it must be freed here.
  if (dtStatusFailed(layer->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("navmesh init");
  }
  layer->query = dtAllocNavMeshQuery();
  // The number of search nodes limits how far a path search can spread; running out ends in a
  // partial path.
  if (dtStatusFailed(layer->query->init(layer->mesh, 4096))) return fail("query init");
  return layer;
}

}  // namespace

// The sources of the last good build and its radius classes by erosion in cells; a class
// that came out with nothing walkable is kept as null, so it is not built again.
struct NavMesh::Impl {
  // Kept after the build because a wider class may be baked much later and must come from the same
  // ground.
  std::vector<float> verts;
  std::vector<int> idx;
  std::vector<NavObstacle> obstacles;
  NavBuildSettings settings;
  int baseCells = 0;
  // Keyed by cells and not by radius, so radii that round to the same erosion share one layer.
  std::map<int, std::unique_ptr<NavLayer>> layers;

  int CellsFor(float radius) const {
    if (radius <= settings.agentRadius + 1e-4f) return baseCells;
    // The erosion rounds a wall's corners off a little inside, so a path can cut one by
    // almost half a cell: a wider class keeps half a cell more.
    int cells = static_cast<int>(std::ceil(radius / settings.cellSize + 0.5f));
    // With 0.25 cells and a base radius of 0.5 (2 cells), a radius of 0.6 gives 2.4 + 0.5 = 2.9,
    // so 3 cells. The maximum stops a wider class from ever getting less erosion than the base.
    return std::max(baseCells, cells);
  }
  // Returns null before the first good build and for a class that failed to bake. The const
  // queries reach this through the pointer, so they can add a layer, and the first query for a new
  // radius pays for a whole bake.
  const NavLayer* For(float radius) {
    if (layers.empty()) return nullptr;
    int cells = CellsFor(radius);
    auto it = layers.find(cells);
    if (it == layers.end())
      it = layers.emplace(cells, BuildLayer(verts, idx, obstacles, settings, cells, true)).first;
    return it->second.get();
  }
};

NavMesh::NavMesh(World& world) : impl_(std::make_unique<Impl>()) {
  // The system holds this pointer, so the object must stay at its address while the world runs the
  // phase.
  world.AddSystem(Phase::Navigation, [this](World& w) { Step(w.time().deltaTime()); });
}

// Defined here because destroying the pointer needs the complete Impl type.
NavMesh::~NavMesh() = default;

bool NavMesh::built() const { return !impl_->layers.empty(); }

bool NavMesh::Build(const std::vector<Vec3>& tris, const std::vector<NavObstacle>& obstacles,
                    const NavBuildSettings& s) {
  if (tris.size() < 3 || tris.size() % 3 != 0) return Fail("need whole ground triangles");
  auto fresh = std::make_unique<Impl>();
  for (std::size_t i = 0; i < tris.size(); i += 3) {
    Vec3 a = tris[i], b = tris[i + 1], c = tris[i + 2];
    // Recast judges slope by the upward part of the normal, so a triangle facing down would count
    // as too steep. Points (0,0,0), (1,0,0), (0,0,1) give y = -1 and are swapped.
    if (Cross(b - a, c - a).y < 0) std::swap(b, c);  // ground faces up
    for (Vec3 v : {a, b, c}) {
      // Vertices are not shared between triangles; the index is taken before its vertex is
      // appended, so they run 0, 1, 2 and on.
      fresh->idx.push_back(static_cast<int>(fresh->verts.size() / 3));
      fresh->verts.insert(fresh->verts.end(), {v.x, v.y, v.z});
    }
  }
  fresh->obstacles = obstacles;
  fresh->settings = s;
  fresh->baseCells = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  auto base = BuildLayer(fresh->verts, fresh->idx, obstacles, s, fresh->baseCells, false);
  // Leaving here keeps the previous mesh and its agents as they were.
  if (!base) return false;
  fresh->layers.emplace(fresh->baseCells, std::move(base));
  // A wider class that fails to bake is stored as null and does not fail the build.
  for (float r : s.moreAgentRadii) fresh->For(r);
  impl_ = std::move(fresh);
  for (NavAgent* a : agents_) a->attached_ = false;  // re-attach to the new mesh
  return true;
}

float NavMesh::ClearanceFor(float agentRadius) const {
  // With the default settings a radius of 0.6 maps to 3 cells, so the answer is 0.75.
  return static_cast<float>(impl_->CellsFor(agentRadius)) * impl_->settings.cellSize;
}

bool NavMesh::SamplePosition(Vec3 p, float maxDistance, Vec3& out, float agentRadius) const {
  const NavLayer* layer = impl_->For(agentRadius);
  dtPolyRef ref = 0;
  return layer && layer->Nearest(p, maxDistance, ref, out);
}

bool NavMesh::FindPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners, float agentRadius) const {
  // Cleared first, so a false result leaves no corners of an older path behind.
  corners.clear();
  const NavLayer* layer = impl_->For(agentRadius);
  if (!layer) return false;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  // The start must lie within 2 units of the mesh, while the end may be pulled in from as far as
  // 1000, so a target off the walkable area still gives a path.
  if (!layer->Nearest(a, 2, startRef, start)) return false;
  if (!layer->Nearest(b, 1000, endRef, end)) return false;
  float sp[3] = {start.x, start.y, start.z}, ep[3] = {end.x, end.y, end.z};
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  layer->query->findPath(startRef, endRef, sp, ep, &layer->filter, polys, &npolys, kMaxPolys);
  if (npolys == 0) return false;
  if (polys[npolys - 1] != endRef) {  // partial: go as near as the path gets
    float closest[3];
    layer->query->closestPointOnPoly(polys[npolys - 1], ep, closest, nullptr);
    std::copy(closest, closest + 3, ep);
  }
  float straight[kMaxPolys * 3];
  int n = 0;
  // Pulls the corridor tight into corners, three floats each. The first one is the start point
  // itself, which NavAgent::Step drops.
  layer->query->findStraightPath(sp, ep, polys, npolys, straight, nullptr, nullptr, &n, kMaxPolys);
  for (int i = 0; i < n; ++i)
    corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return !corners.empty();
}

void NavMesh::Step(float dt) {
  // A copy, stepping those still listed when their turn comes: one pass, whatever the count.
  // An agent left this step is still in memory (objects are freed at the end of the frame).
  auto agents = agents_;
  for (NavAgent* a : agents)
    if (a->listed_) a->Step(*this, dt);
}

// ---------------------------------------------------------------- NavAgent

void NavAgent::OnEnable() {
  NavMesh::Of(world()).agents_.push_back(this);
  listed_ = true;
  // If this fails the agent stays listed, and each step tries again.
  Attach();
}

void NavAgent::OnDisable() {
  // The destination is not cleared, so an agent enabled again plans its way there once it
  // attaches.
  auto& l = NavMesh::Of(world()).agents_;
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  listed_ = false;
  attached_ = false;
  corners_.clear();
  velocity_ = {};
}

// Puts the object on the nearest walkable point within snapDistance. A pending destination marks
// the path dirty, because old corners may belong to another mesh or place.
bool NavAgent::Attach() {
  Vec3 snapped;
  attached_ =
      NavMesh::Of(world()).SamplePosition(transform().position(), snapDistance, snapped, radius);
  if (attached_) {
    transform().set_position(snapped);
    last_ = snapped;
    dirty_ = hasDestination_;
  }
  return attached_;
}

bool NavAgent::isOnNavMesh() const { return attached_ && isActiveAndEnabled(); }

bool NavAgent::SetDestination(Vec3 target) {
  if (!isOnNavMesh()) return false;
  destination_ = target;
  hasDestination_ = true;
  // Planning waits for the next step; until then hasPath and remainingDistance still describe the
  // old route.
  dirty_ = true;
  return true;
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  corners_.clear();
  velocity_ = {};
}

float NavAgent::remainingDistance() const {
  // Zero means either arrived or no path, as reached corners are removed.
  if (corners_.empty()) return 0;
  float d = Distance(transform().position(), corners_.front());
  for (std::size_t i = 1; i < corners_.size(); ++i) d += Distance(corners_[i - 1], corners_[i]);
  return d;
}

void NavAgent::Step(NavMesh& mesh, float dt) {
  // Reset first, so the early returns below report an agent standing still.
  velocity_ = {};
  if (!attached_ && !Attach()) return;
  Vec3 p = transform().position();
  Vec3 snapped;
  if (!mesh.SamplePosition(p, snapDistance, snapped, radius)) {
    attached_ = false;  // carried off the walkable area
    return;
  }
  // Compares the position before snapping, so the shift made by the snap itself does not force a
  // new plan.
  if (Distance(p, last_) > 1e-3f) dirty_ = true;  // someone moved the object
  p = snapped;
  // dirty_ is left set here, so a stopped agent plans when it is released.
  if (!hasDestination_ || isStopped) {
    transform().set_position(p);
    last_ = p;
    return;
  }
  if (dirty_) {
    dirty_ = false;
    mesh.FindPath(p, destination_, corners_, radius);
    if (!corners_.empty() && Distance(corners_.front(), p) < 1e-3f)
      corners_.erase(corners_.begin());
  }
  Vec3 start = p;
  float budget = speed * dt;
  // Distance left over at a corner carries on to the next: speed 3.5 and dt 0.1 give 0.35, so a
  // corner 0.2 ahead leaves 0.15 for the following stretch.
  while (budget > 0 && !corners_.empty()) {
    Vec3 d = corners_.front() - p;
    float len = d.magnitude();
    if (len <= budget) {
      p = corners_.front();
      budget -= len;
      corners_.erase(corners_.begin());
    } else {
      // Here len is above a positive budget, so the division is never by zero.
      p += d / len * budget;
      budget = 0;
    }
  }
  transform().set_position(p);
  last_ = p;
  // Taken from the real displacement, so rounding a corner or arriving gives less than speed.
  if (dt > 0) velocity_ = (p - start) / dt;
  Vec3 flat{velocity_.x, 0, velocity_.z};
  // Only the horizontal direction turns the object, and the check keeps a still or purely vertical
  // move from producing a facing.
  if (flat.magnitude() > kNormalizeEpsilon) {
    transform().set_rotation(
        Quat::RotateTowards(transform().rotation(), Quat::LookRotation(flat), angularSpeed * dt));
  }
}

}  // namespace engine
