#include "engine/nav/Nav.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

constexpr float kDt = 1.0f / 64.0f;

// A 40 x 40 floor with a wall across the middle that leaves a gap at x > 10.
struct NavFixture : ::testing::Test {
  World world;
  NavMesh& mesh = NavMesh::Of(world);
  void SetUp() override {
    std::vector<Vec3> floor = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20},
                               {-20, 0, -20}, {20, 0, 20},  {-20, 0, 20}};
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
  for (int i = 0; i < 64 * 20; ++i) {
    world.Step(kDt);
    Vec3 p = a.transform().position();
    Vec3 v = Normalized(Vec3{a.velocity().x, 0, a.velocity().z});
    if (i > 64 && v != Vec3{}) worstFacing = std::min(worstFacing, Dot(a.transform().forward(), v));
    maxX = std::max(maxX, p.x);
    maxStep = std::max(maxStep, Distance(p, prev));
    prev = p;
  }
  Vec3 end = a.transform().position();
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
  a.isStopped = true;
  for (int i = 0; i < 32; ++i) world.Step(kDt);
  EXPECT_NEAR(a.transform().position().z, -10, 1e-3);
  a.isStopped = false;
  a.transform().set_position({15, 0, 5});  // pulled by a trap
  world.Step(kDt);
  EXPECT_NEAR(a.transform().position().z, 5 + 4 * kDt, 0.02) << "walks on from where it was put";

  a.set_enabled(false);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.SetDestination({0, 0, 0}));
  a.transform().set_position({30, 0, 30});  // off the floor
  a.set_enabled(true);
  EXPECT_FALSE(a.isOnNavMesh());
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
    float turn = std::acos(std::min(1.0f, std::fabs(Dot(prev, r)))) * 2 * kRad2Deg;
    maxTurn = std::max(maxTurn, turn);
    prev = r;
    Vec3 v = Normalized(Vec3{a.velocity().x, 0, a.velocity().z});
    if (v != Vec3{}) lastDot = Dot(a.transform().forward(), v);
    if (v.x < -0.5f && a.transform().forward().x < -0.5f) turnedLeft = true;
  }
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
  EXPECT_EQ(a.destination(), dest);
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  EXPECT_EQ(a.transform().position(), (Vec3{40, 0, 40}));

  NavAgent& b = Agent({0, 0, -10});
  ASSERT_TRUE(b.SetDestination({0, 0, -15}));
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
