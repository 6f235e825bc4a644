/*
 * Checks navigation from end to end: a mesh is built from floor triangles and box obstacles, an
 * agent is placed and given a destination, the world is stepped at a fixed rate, and the resulting
 * transform is read back. The mesh is looked up from the world, so agents find it without being
 * handed it. The fixture supplies one walled floor, while tests that need other ground, rebuilds
 * or agent radii create their own world. An object is positioned before its agent is added or
 * re-enabled, because attaching uses the position at that moment.
 */
#include "engine/nav/Nav.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace engine;

// A power of two, so the step is exact in binary and 64 steps make one second; at speed 4 an agent
// covers 0.0625 units per step.
constexpr float kDt = 1.0f / 64.0f;

// A 40 x 40 floor with a wall across the middle that leaves a gap at x > 10.
struct NavFixture : ::testing::Test {
  // Must stay declared above mesh: members are initialised in declaration order, and the mesh
  // lookup needs a constructed world.
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  void SetUp() override {
    std::vector<Vec3> floor = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20},
                               {-20, 0, -20}, {20, 0, 20},  {-20, 0, 20}};
    // The box is given as centre and half extents: x runs from -5 - 15 = -20 to -5 + 15 = 10 and z
    // from -0.5 to 0.5, which leaves x from 10 to 20 open.
    ASSERT_TRUE(mesh.Build(floor, {{{-5, 1, 0}, {15, 1, 0.5f}, Quat::identity()}}));
  }
  NavAgent& Agent(Vec3 at) {
    GameObject& go = world.CreateEmpty("Enemy");
    go.transform().set_position(at);
    auto& a = go.AddComponent<NavAgent>();
    a.speed = 4;
    return a;
  }
};

TEST_F(NavFixture, AgentWalksAroundTheWallAtConstantSpeedAndFacesItsWay) {
  NavAgent& a = Agent({-5, 0, -10});
  ASSERT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.SetDestination({-5, 0, 10}));
  float maxX = -100, maxStep = 0, worstFacing = 1;
  Vec3 prev = a.transform().position();
  // The way round is roughly 37 units, between 9 and 10 seconds at speed 4, so 20 seconds also
  // covers the time after arrival.
  for (int i = 0; i < 64 * 20; ++i) {
    world.Step(kDt);
    Vec3 p = a.transform().position();
    Vec3 v = Normalized(Vec3{a.velocity().x, 0, a.velocity().z});
    // The first second is left out so the agent can turn from its initial facing, and a standing
    // agent has no heading to compare. The 0.5 limit below allows up to 60 degrees between facing
    // and travel.
    if (i > 64 && v != Vec3{}) worstFacing = std::min(worstFacing, Dot(a.transform().forward(), v));
    maxX = std::max(maxX, p.x);
    maxStep = std::max(maxStep, Distance(p, prev));
    prev = p;
  }
  Vec3 end = a.transform().position();
  // Height is dropped from the distance because the walkable surface may lie slightly off the
  // floor; it has its own check below.
  EXPECT_LT(Distance(Vec3{end.x, 0, end.z}, {-5, 0, 10}), 0.05f);
  EXPECT_NEAR(end.y, 0, 0.25f) << "walkable surface within a cell height of the floor";
  EXPECT_GT(maxX, 10) << "the path goes through the gap";
  EXPECT_LE(maxStep, 4 * kDt + 1e-4f) << "never faster than its speed";
  EXPECT_FALSE(a.hasPath());
  EXPECT_GT(worstFacing, 0.5f) << "turns toward where it walks";
}

TEST_F(NavFixture, StoppedKeepsDestinationMovedByHandReplansAndOffMeshRefuses) {
  NavAgent& a = Agent({12, 0, -10});
  ASSERT_TRUE(a.SetDestination({12, 0, 10}));
  // Stopping after the destination is set must hold the agent in place without dropping that
  // destination, since nothing sets it again before the walk resumes.
  a.isStopped = true;
  for (int i = 0; i < 32; ++i) world.Step(kDt);
  EXPECT_NEAR(a.transform().position().z, -10, 1e-3);
  a.isStopped = false;
  a.transform().set_position({15, 0, 5});  // pulled by a trap
  world.Step(kDt);
  // The goal lies at (-3, 5) from here, so one step of 0.0625 gains about 0.054 in z, not the full
  // 0.0625; the tolerance covers the slant.
  EXPECT_NEAR(a.transform().position().z, 5 + 4 * kDt, 0.02) << "walks on from where it was put";

  a.set_enabled(false);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.SetDestination({0, 0, 0}));
  a.transform().set_position({30, 0, 30});  // off the floor
  a.set_enabled(true);
  EXPECT_FALSE(a.isOnNavMesh());
  // Inside the floor's edge at 20 but within the agent's clearance of it, and slightly raised, so
  // attaching has to snap. Switching the agent off and on attaches it at once, without a world
  // step.
  a.transform().set_position({19.8f, 0.3f, 0});
  a.set_enabled(false);
  a.set_enabled(true);
  EXPECT_TRUE(a.isOnNavMesh()) << "re-enabling attaches at the nearest walkable point";
  EXPECT_NEAR(a.transform().position().y, 0, 0.25f);
}
}  // namespace

namespace {
TEST_F(NavFixture, AgentTurnsAtItsAngularSpeedAfterACornerAndEndsFacingTheNewLeg) {
  NavAgent& a = Agent({-5, 0, -10});
  a.angularSpeed = 90;
  ASSERT_TRUE(a.SetDestination({-5, 0, 10}));
  float maxTurn = 0, lastDot = 0;
  bool turnedLeft = false;
  Quat prev = a.transform().rotation();
  for (int i = 0; i < 64 * 12; ++i) {
    world.Step(kDt);
    Quat r = a.transform().rotation();
    // Angle between two orientations: the dot product is the cosine of half the angle, hence the
    // doubling. The absolute value treats q and -q as the same rotation, and the cap stops
    // rounding above 1 from making acos return NaN.
    float turn = std::acos(std::min(1.0f, std::fabs(Dot(prev, r)))) * 2 * kRad2Deg;
    maxTurn = std::max(maxTurn, turn);
    prev = r;
    Vec3 v = Normalized(Vec3{a.velocity().x, 0, a.velocity().z});
    // Updated only while moving, so after arrival it still holds the alignment from the last
    // moving step.
    if (v != Vec3{}) lastDot = Dot(a.transform().forward(), v);
    if (v.x < -0.5f && a.transform().forward().x < -0.5f) turnedLeft = true;
  }
  // At 90 degrees per second one step turns at most 90 / 64, about 1.41 degrees. Together the two
  // bounds require the peak turn to match that rate.
  EXPECT_LE(maxTurn, 90 * kDt + 0.01f) << "never faster than its angular speed";
  EXPECT_GT(maxTurn, 90 * kDt - 0.01f) << "turns at full speed while it is off course";
  EXPECT_TRUE(turnedLeft) << "after the gap the second leg heads back toward -x";
  EXPECT_GT(lastDot, 0.999f) << "faces its last leg";
}

TEST_F(NavFixture, AgentMovedByHandPastTheWallWalksStraightOn) {
  NavAgent& a = Agent({-5, 0, -10});
  ASSERT_TRUE(a.SetDestination({-5, 0, 10}));
  for (int i = 0; i < 32; ++i) world.Step(kDt);
  a.transform().set_position({-5, 0, 5});  // the director puts it past the wall
  float minZ = 100, maxX = -100;
  // 100 steps allow 6.25 units of walking for the 5 that remain. Following the old route would
  // bring z below 5 or carry x toward the gap, which the two limits catch.
  for (int i = 0; i < 100; ++i) {
    world.Step(kDt);
    minZ = std::min(minZ, a.transform().position().z);
    maxX = std::max(maxX, a.transform().position().x);
  }
  EXPECT_GE(minZ, 5) << "no walking back to the old route";
  EXPECT_LT(maxX, -4.9f);
  Vec3 end = a.transform().position();
  EXPECT_LT(Distance(Vec3{end.x, 0, end.z}, {-5, 0, 10}), 0.05f);
}

TEST_F(NavFixture, AgentOffTheMeshOrOnAnInactiveObjectDoesNothing) {
  NavAgent& a = Agent({-5, 0, -10});
  ASSERT_TRUE(a.SetDestination({-5, 0, -5}));
  world.Step(kDt);
  Vec3 dest = a.destination();
  a.transform().set_position({40, 0, 40});  // carried off the floor
  world.Step(kDt);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.SetDestination({0, 0, 0})) << "refused while off the mesh";
  // A refused request must leave the earlier destination in place.
  EXPECT_EQ(a.destination(), dest);
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  // Exact equality: an agent off the mesh must not be nudged, grounded or pulled back, even though
  // it still has a destination.
  EXPECT_EQ(a.transform().position(), (Vec3{40, 0, 40}));

  NavAgent& b = Agent({0, 0, -10});
  ASSERT_TRUE(b.SetDestination({0, 0, -15}));
  // This switches off the whole object rather than the agent component. The destination set before
  // must survive, because it is not set again after reactivation.
  b.gameObject().SetActive(false);
  Vec3 held = b.transform().position();
  for (int i = 0; i < 64; ++i) world.Step(kDt);
  EXPECT_EQ(b.transform().position(), held);
  EXPECT_FALSE(b.SetDestination({0, 0, -12}));
  b.gameObject().SetActive(true);
  for (int i = 0; i < 128; ++i) world.Step(kDt);
  Vec3 end = b.transform().position();
  EXPECT_LT(Distance(Vec3{end.x, 0, end.z}, {0, 0, -15}), 0.05f) << "walks once active again";
}
}  // namespace

namespace {
// The same floor and wall as in the fixture, for tests that build their own world.
const std::vector<Vec3> kFloor = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20},
                                  {-20, 0, -20}, {20, 0, 20},  {-20, 0, 20}};
const NavObstacle kWall{{-5, 1, 0}, {15, 1, 0.5f}, Quat::identity()};

TEST(NavMeshBuild, BadGroundIsRefusedAndAFailedRebuildKeepsTheWorkingMesh) {
  struct Case {
    const char* what;
    std::vector<Vec3> ground;
    bool builds;
  } cases[] = {
      {"no triangles", {}, false},
      {"a point short of a triangle", {{0, 0, 0}, {10, 0, 0}}, false},
      {"a triangle and a stray point", {{-10, 0, -10}, {10, 0, -10}, {0, 0, 10}, {5, 0, 5}}, false},
      {"a triangle too small to stand on", {{0, 0, -5}, {0.5f, 0, -5}, {0, 0, -4.5f}}, false},
      {"one triangle", {{-10, 0, -10}, {10, 0, -10}, {0, 0, 10}}, true},
  };
  for (auto& c : cases) {
    // A fresh world for each case, so a refused build cannot appear to succeed through a mesh left
    // by the previous one.
    World world;
    NavMesh& mesh = NavMesh::Of(world);
    EXPECT_EQ(mesh.Build(c.ground, {}), c.builds) << c.what;
    EXPECT_EQ(mesh.built(), c.builds) << c.what;
    Vec3 near;
    EXPECT_EQ(mesh.SamplePosition({0, 0, -5}, 1, near), c.builds) << c.what;
    // Over a good mesh, a bad rebuild changes nothing.
    ASSERT_TRUE(mesh.Build(kFloor, {}));
    // The case that builds has no bad ground of its own, so an empty list stands in as the failing
    // rebuild.
    EXPECT_FALSE(mesh.Build(c.builds ? std::vector<Vec3>{} : c.ground, {})) << c.what;
    EXPECT_TRUE(mesh.built()) << c.what;
    // This point is on the large floor but outside the single triangle of the last case, so
    // finding it shows that the floor mesh is the one in force.
    EXPECT_TRUE(mesh.SamplePosition({15, 0, 15}, 1, near)) << c.what;
  }
}

TEST(NavMeshBuild, NothingIsOnAMeshThatWasNeverBuilt) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  Vec3 near;
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 5, near));
  std::vector<Vec3> corners;
  EXPECT_FALSE(mesh.FindPath({0, 0, 0}, {1, 0, 1}, corners));
  GameObject& go = world.CreateEmpty("Enemy");
  auto& agent = go.AddComponent<NavAgent>();
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
  world.Step(kDt);
  EXPECT_EQ(go.transform().position(), Vec3{});
}

// The snap reach is a distance on the ground, not a box around the point.
TEST(NavMeshBuild, SamplingReachesOnlyAsFarAsItsDistance) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  ASSERT_TRUE(mesh.Build(kFloor, {}));
  // The walkable area ends a clearance of 0.5 inside the floor, at 19.5. From x = 21.9 that is 2.4
  // away, within 3; off the corner it is 2.4 on both axes, about 3.39 in all, which a box test
  // would wrongly accept.
  struct Case {
    const char* what;
    Vec3 at;
    float reach;
    bool found;
  } cases[] = {
      {"on the floor", {3, 0, 4}, 0.5f, true},
      {"straight out from an edge", {21.9f, 0, 0}, 3, true},
      {"out past a corner, diagonally too far", {21.9f, 0, 21.9f}, 3, false},
      {"above the floor", {3, 2.5f, 4}, 3, true},
      {"too high above it", {3, 3.5f, 4}, 3, false},
  };
  for (auto& c : cases) {
    Vec3 near;
    bool found = mesh.SamplePosition(c.at, c.reach, near);
    EXPECT_EQ(found, c.found) << c.what;
    if (found) {
      Vec3 d = near - c.at;
      EXPECT_LE(std::sqrt(d.x * d.x + d.z * d.z), c.reach) << c.what;
    }
  }
}

TEST(NavMeshBuild, WalkingAgentsReplanOnARebuiltMesh) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  ASSERT_TRUE(mesh.Build(kFloor, {}));
  GameObject& go = world.CreateEmpty("Enemy");
  go.transform().set_position({-5, 0, -10});
  auto& a = go.AddComponent<NavAgent>();
  a.speed = 4;
  ASSERT_TRUE(a.SetDestination({-5, 0, 10}));
  for (int i = 0; i < 32; ++i) world.Step(kDt);  // on its straight way, 2 units done
  // Rebuilds the same mesh object in mid-walk, with the agent near z = -8. The destination is not
  // set again, so the agent has to find the new route by itself.
  ASSERT_TRUE(mesh.Build(kFloor, {kWall}));      // a wall goes up across it
  float maxX = -100;
  for (int i = 0; i < 64 * 20; ++i) {
    world.Step(kDt);
    Vec3 p = go.transform().position();
    maxX = std::max(maxX, p.x);
    // The wall ends at x = 10, so crossing z = 0 is allowed only beyond that.
    if (p.x < 10) {
      EXPECT_GT(std::fabs(p.z), 0.5f) << "walked into the new wall at frame " << i;
    }
  }
  EXPECT_GT(maxX, 10) << "goes round through the gap";
  Vec3 end = go.transform().position();
  EXPECT_LT(Distance(Vec3{end.x, 0, end.z}, {-5, 0, 10}), 0.05f);
}

// A start away from the mesh is no path, whatever the corners held before.
TEST(NavMeshBuild, APathNeedsAStartOnTheMesh) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  ASSERT_TRUE(mesh.Build(kFloor, {kWall}));
  // Filled beforehand so the result must replace old contents; the failing cases below must
  // likewise leave the list empty.
  std::vector<Vec3> corners = {{1, 2, 3}};
  ASSERT_TRUE(mesh.FindPath({-5, 0, -10}, {-5, 0, 10}, corners));
  // Two corners would be a straight line, so a detour needs at least one more.
  EXPECT_GT(corners.size(), 2u) << "round the wall";
  EXPECT_LT(Distance(corners.back(), {-5, 0, 10}), 0.3f);
  struct Case {
    const char* what;
    Vec3 from;
  } cases[] = {{"high above the floor", {-5, 8, -10}}, {"far beside the floor", {60, 0, -10}}};
  for (auto& c : cases) {
    corners = {{1, 2, 3}};
    EXPECT_FALSE(mesh.FindPath(c.from, {-5, 0, 10}, corners)) << c.what;
    EXPECT_TRUE(corners.empty()) << c.what;
  }
}

// A closed room: the agent goes as near as it can get and waits there.
TEST(NavMeshBuild, UnreachableDestinationEndsAtTheNearestReachablePoint) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  Quat id = Quat::identity();
  std::vector<NavObstacle> room = {{{-10, 1, 7}, {3.5f, 1, 0.5f}, id},
                                   {{-10, 1, 13}, {3.5f, 1, 0.5f}, id},
                                   {{-13, 1, 10}, {0.5f, 1, 3.5f}, id},
                                   {{-7, 1, 10}, {0.5f, 1, 3.5f}, id}};
  ASSERT_TRUE(mesh.Build(kFloor, room));
  GameObject& go = world.CreateEmpty("Enemy");
  go.transform().set_position({-10, 0, -10});
  auto& a = go.AddComponent<NavAgent>();
  a.speed = 4;
  // Accepted although no route leads inside: a destination has to be on the mesh, not reachable.
  ASSERT_TRUE(a.SetDestination({-10, 0, 10}));
  for (int i = 0; i < 64 * 10; ++i) world.Step(kDt);
  Vec3 end = go.transform().position();
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_FALSE(a.hasPath()) << "arrived where the path ends";
  // Outside the room, against its wall: a wall half-width and an agent radius from it.
  float dx = std::fabs(end.x + 10), dz = std::fabs(end.z - 10);
  // The larger of the two offsets measures distance from a square room. Its outer faces are 3.5
  // from the centre, and a radius of 0.5 puts the agent near 4.0, between the limits.
  EXPECT_GT(std::max(dx, dz), 3.5f) << "not inside the room";
  EXPECT_LT(std::max(dx, dz), 4.3f) << "up against its wall";
}
}  // namespace

namespace {
TEST_F(NavFixture, ResetPathForgetsTheDestinationEvenAfterAMoveOrAReattach) {
  NavAgent& a = Agent({12, 0, -10});
  ASSERT_TRUE(a.SetDestination({12, 0, 10}));
  for (int i = 0; i < 16; ++i) world.Step(kDt);
  // Reattaching and being moved by hand both make a walking agent plan again, so both follow the
  // reset to show that no remembered destination comes back.
  a.ResetPath();
  a.set_enabled(false);
  a.set_enabled(true);
  a.transform().set_position({12, 0.6f, -5});  // moved by hand, a little above the ground
  for (int i = 0; i < 64; ++i) world.Step(kDt);
  EXPECT_NEAR(a.transform().position().z, -5, 1e-3);
  EXPECT_NEAR(a.transform().position().y, 0, 0.25f) << "held on the ground";
  EXPECT_FALSE(a.hasPath());
}
}  // namespace

namespace {
TEST_F(NavFixture, RemainingDistanceFollowsThePathRoundTheWall) {
  NavAgent& a = Agent({-5, 0, -10});
  ASSERT_TRUE(a.SetDestination({-5, 0, 10}));
  world.Step(kDt);
  float before = a.remainingDistance();
  // Even cutting to the wall's end at (10, 0), each half is about 18 units, 36 in total.
  EXPECT_GT(before, 30) << "the way through the gap, not the straight 20";
  for (int i = 0; i < 64; ++i) world.Step(kDt);
  EXPECT_NEAR(before - a.remainingDistance(), 4, 0.02) << "one second at speed 4";
}
}  // namespace

namespace {
TEST_F(NavFixture, AgentCarriedOffAndPutBackReattachesAndWalksOn) {
  NavAgent& a = Agent({12, 0, -10});
  ASSERT_TRUE(a.SetDestination({12, 0, 10}));
  world.Step(kDt);
  a.transform().set_position({40, 0, 40});
  world.Step(kDt);
  ASSERT_FALSE(a.isOnNavMesh());
  a.transform().set_position({12, 0, -5});
  world.Step(kDt);
  EXPECT_TRUE(a.isOnNavMesh());
  // The 15 units left take 3.75 seconds. No new destination is given, so arrival shows that the
  // old one outlasted the time off the mesh.
  for (int i = 0; i < 64 * 5; ++i) world.Step(kDt);
  Vec3 end = a.transform().position();
  EXPECT_LT(Distance(Vec3{end.x, 0, end.z}, {12, 0, 10}), 0.05f);
}
}  // namespace

namespace {
// Horizontal distance from p to the nearest point of an unrotated obstacle's footprint.
float ClearanceFrom(Vec3 p, const NavObstacle& o) {
  // Each axis counts only the part beyond the box, so a point inside gives 0. For the wall centred
  // at x = -5 and the point (12, 0, -1.5), dx is 17 - 15 = 2 and dz is 1.5 - 0.5 = 1, giving about
  // 2.24. Height and rotation are ignored.
  float dx = std::max(0.0f, std::fabs(p.x - o.center.x) - o.halfExtents.x);
  float dz = std::max(0.0f, std::fabs(p.z - o.center.z) - o.halfExtents.z);
  return std::sqrt(dx * dx + dz * dz);
}

// Extremes gathered over one walk. The distances start huge so the first sample replaces them;
// nearestFace stays huge if the agent is never level with a wall.
struct Walk {
  float nearest = 1e9f;      // the closest the agent came to any obstacle
  float nearestFace = 1e9f;  // the same, beside an obstacle's long faces
  float maxAbsX = 0;
  bool arrived = false;
  bool startedOnMesh = false;
};

// Runs one agent across a fresh world and samples it after each step for 30 seconds. Only the
// widths of agent and walls vary, so results from different calls can be compared.
Walk WalkAcross(float radius, Vec3 from, Vec3 to, const std::vector<NavObstacle>& walls,
                NavBuildSettings settings = {}) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns a Walk.
  EXPECT_TRUE(mesh.Build(kFloor, walls, settings));
  GameObject& go = world.CreateEmpty("Enemy");
  go.transform().set_position(from);
  auto& a = go.AddComponent<NavAgent>();
  a.speed = 4;
  a.radius = radius;
  Walk w;
  w.startedOnMesh = a.isOnNavMesh();
  a.SetDestination(to);
  for (int i = 0; i < 64 * 30; ++i) {
    world.Step(kDt);
    Vec3 p = go.transform().position();
    for (const auto& o : walls) {
      float d = ClearanceFrom(p, o);
      w.nearest = std::min(w.nearest, d);
      // Beside a long face means within the wall's x span, so this measure suits walls that run
      // along x. Samples round the ends count only toward nearest.
      if (std::fabs(p.x - o.center.x) <= o.halfExtents.x)
        w.nearestFace = std::min(w.nearestFace, d);
    }
    w.maxAbsX = std::max(w.maxAbsX, std::fabs(p.x));
  }
  // At the goal, or as near as the mesh of its radius lets it come.
  Vec3 end = go.transform().position(), goal;
  // A goal closer to a wall than the agent's clearance cannot be reached exactly, so arrival is
  // measured against the nearest point for this radius. Sampling comes first because the later
  // distance reads goal.
  w.arrived = mesh.SamplePosition(to, 3, goal, radius) && !a.hasPath() &&
              Distance(Vec3{end.x, 0, end.z}, Vec3{goal.x, 0, goal.z}) < 0.05f;
  return w;
}

// Each agent walks a wall's whole length, round its end and back along the far side, pressed
// against it by a start and a goal right at its faces. A wider agent keeps its radius the
// whole way, round the corners too; the narrowest class hugs the wall as it always did (its
// corners are cut a little).
TEST(NavAgentRadius, AnAgentKeepsItsOwnRadiusFromAWallItWalksAlong) {
  struct Case {
    float radius;
    float atLeast, atMost;
  } cases[] = {{0.5f, 0.35f, 0.5f},  {0.3f, 0.35f, 0.5f}, {0.6f, 0.6f, 0.8f},
               {0.75f, 0.75f, 1.1f}, {0.8f, 0.8f, 1.1f},  {1.0f, 1.0f, 1.3f}};
  for (const Case& c : cases) {
    // Start and goal are 0.1 from the wall's faces, closer than any of these radii, so the agent
    // is held off by its clearance alone.
    Walk w = WalkAcross(c.radius, {-15, 0, -0.6f}, {-15, 0, 0.6f}, {kWall});
    EXPECT_TRUE(w.startedOnMesh) << c.radius;
    EXPECT_TRUE(w.arrived) << c.radius;
    EXPECT_GE(w.nearest, c.atLeast - 1e-3f) << "radius " << c.radius;
    EXPECT_LE(w.nearest, c.atMost) << "radius " << c.radius;
    // Beside the faces even the 0.3 agent keeps 0.5, the narrowest clearance; only at corners may
    // it come as close as 0.35.
    EXPECT_GE(w.nearestFace, std::max(c.radius, 0.5f) - 1e-3f) << "radius " << c.radius;
  }
}

// A 1.5-unit gap in a wall, and a wide way round at its end: a 0.5 agent still squeezes
// through the gap, a 0.8 agent (1.6 across) goes round.
TEST(NavAgentRadius, ANarrowGapLetsOnlyTheAgentsThatFitThrough) {
  // The first wall spans x from -20 to -0.75 and the second from 0.75 to 15, which leaves the gap
  // between them and a passage from 15 to the floor's edge at 20.
  Quat id = Quat::identity();
  std::vector<NavObstacle> walls = {{{-10.375f, 1, 0}, {9.625f, 1, 0.5f}, id},
                                    {{7.875f, 1, 0}, {7.125f, 1, 0.5f}, id}};
  Walk narrow = WalkAcross(0.5f, {0, 0, -10}, {0, 0, 10}, walls);
  EXPECT_TRUE(narrow.arrived);
  EXPECT_LT(narrow.maxAbsX, 0.75f) << "straight through the gap";
  EXPECT_GE(narrow.nearest, 0.5f - 1e-3f);
  Walk wide = WalkAcross(0.8f, {0, 0, -10}, {0, 0, 10}, walls);
  EXPECT_TRUE(wide.arrived);
  EXPECT_GT(wide.maxAbsX, 15) << "round the wall's end";
  EXPECT_GE(wide.nearest, 0.8f - 1e-3f);
}

// Classes named up front are built with the mesh; others when an agent first asks. Either
// way the same mesh comes out, and a rebuild starts the classes afresh.
TEST(NavAgentRadius, WiderClassesBuiltUpFrontOrOnDemandAgree) {
  NavBuildSettings upFront;
  upFront.moreAgentRadii = {0.8f};
  Walk a = WalkAcross(0.8f, {-15, 0, -0.6f}, {-15, 0, 0.6f}, {kWall});
  Walk b = WalkAcross(0.8f, {-15, 0, -0.6f}, {-15, 0, 0.6f}, {kWall}, upFront);
  // Exact equality is intended: both walks must run over identical meshes, so their closest
  // approaches match to the last bit.
  EXPECT_EQ(a.nearest, b.nearest);
  EXPECT_TRUE(b.arrived);

  World world;
  NavMesh& mesh = NavMesh::Of(world);
  ASSERT_TRUE(mesh.Build(kFloor, {kWall}));
  EXPECT_FLOAT_EQ(mesh.ClearanceFor(0), 0.5f);
  EXPECT_FLOAT_EQ(mesh.ClearanceFor(0.8f), 1.0f);
  EXPECT_FLOAT_EQ(mesh.ClearanceFor(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(mesh.ClearanceFor(0.6f), 0.75f);
  EXPECT_FLOAT_EQ(mesh.ClearanceFor(0.75f), 1.0f) << "half a cell more for the corners";
  Vec3 near;
  ASSERT_TRUE(mesh.SamplePosition({0, 0, -0.6f}, 2, near, 0.8f));
  // The face is at z = -0.5 and a 0.8 agent is given a clearance of 1.0, so the nearest point is
  // at -1.5.
  EXPECT_NEAR(near.z, -1.5f, 0.05f) << "a whole clearance off the wall's face";
  ASSERT_TRUE(mesh.Build(kFloor, {}));  // the wall is gone, for every class
  ASSERT_TRUE(mesh.SamplePosition({0, 0, -0.6f}, 2, near, 0.8f));
  // The 0.8 class was already in use before this rebuild; stale data would still answer -1.5
  // instead of the point itself.
  EXPECT_NEAR(near.z, -0.6f, 0.05f);
}

// A class too wide for anything on the map: its agents stay off the mesh; narrower ones walk.
TEST(NavAgentRadius, AnAgentTooWideForTheMapStaysOffTheMesh) {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  // The strip is 2 units wide, so keeping 1.5 from both edges leaves no walkable ground at all.
  std::vector<Vec3> strip = {{-20, 0, -1}, {20, 0, -1}, {20, 0, 1},
                             {-20, 0, -1}, {20, 0, 1},  {-20, 0, 1}};
  ASSERT_TRUE(mesh.Build(strip, {}));
  GameObject& go = world.CreateEmpty("Enemy");
  auto& wide = go.AddComponent<NavAgent>();
  wide.radius = 1.5f;
  wide.set_enabled(false);
  go.transform().set_position({0, 0, 0.2f});
  wide.set_enabled(true);
  EXPECT_FALSE(wide.isOnNavMesh());
  EXPECT_FALSE(wide.SetDestination({5, 0, 0}));
  world.Step(kDt);
  EXPECT_EQ(go.transform().position(), (Vec3{0, 0, 0.2f})) << "not snapped anywhere";
  // A new radius takes effect on the next step without re-enabling the agent. A clearance of 0.5
  // leaves z from -0.5 to 0.5 walkable, so 0.2 needs no sideways snap.
  wide.radius = 0.5f;
  world.Step(kDt);
  EXPECT_TRUE(wide.isOnNavMesh());
  EXPECT_NEAR(go.transform().position().z, 0.2f, 1e-3f) << "fits there once narrow";
}
}  // namespace
