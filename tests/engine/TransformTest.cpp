// Transforms: world placement read back at once after any change, the two spaces of moves
// and turns, and the bookkeeping of parents, roots and sibling order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {
using namespace engine;

// Compares axis by axis with a tolerance of 1e-4, which absorbs the float rounding that turns and
// scales leave behind. The checks don't stop the test, so one failure still shows the other axes,
// and the label tells which case of a loop it came from.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

// Keeps the order of world.roots(), so one comparison catches a missing root, a doubled entry and
// a wrong order alike.
std::vector<std::string> RootNames(const World& world) {
  std::vector<std::string> out;
  for (auto* r : world.roots()) out.push_back(r->name);
  return out;
}

TEST(Transforms, AParentsTurnReachesItsChildOnTheFirstRead) {
  World world;
  GameObject& boss = world.CreateEmpty("Boss");
  boss.transform().set_position({10, 0, 0});
  GameObject& fist = world.CreateEmpty("Fist", &boss.transform());
  fist.transform().set_localPosition({0, 0, 2});
  ExpectNear(fist.transform().position(), {10, 0, 2}, "before the turn");
  EXPECT_NEAR(fist.transform().rotation().eulerAngles().y, 0, 1e-3);

  // The child's position and rotation were both read above, so a result remembered from before the
  // turn would show up in the reads that follow.
  boss.transform().set_rotation(Quat::Euler(0, 90, 0));
  // The rotation is read first here, before anything else resolves the child.
  EXPECT_NEAR(fist.transform().rotation().eulerAngles().y, 90, 1e-3);
  // The local offset (0, 0, 2) turned by 90 degrees about y becomes (2, 0, 0); adding the parent's
  // (10, 0, 0) gives (12, 0, 0).
  ExpectNear(fist.transform().position(), {12, 0, 0}, "+z turned toward +x");
  ExpectNear(fist.transform().forward(), {1, 0, 0}, "child forward");
}

// Every case starts at the origin with a yaw of 90 degrees, so own forward is world +x. That makes
// the two spaces give different answers for the same arguments.
TEST(Transforms, MovesAndTurnsInOwnOrWorldSpace) {
  struct Case {
    const char* what;
    void (*act)(Transform&);
    Vec3 position, forward;
  } cases[] = {
      {"step along own forward",
       [](Transform& t) {
         t.Translate({0, 0, 1}, Space::Self);
       },
       {1, 0, 0},
       {1, 0, 0}},
      {"step along world z",
       [](Transform& t) {
         t.Translate({0, 0, 1}, Space::World);
       },
       {0, 0, 1},
       {1, 0, 0}},
      // Facing +x: a pitch about its own x axis tips the nose down, a roll about the world
      // z axis lifts it (about its own z it would only spin).
      {"pitch about own x",
       [](Transform& t) {
         // The pitch takes local forward (0, 0, 1) to (0, -1, 0), and the yaw about y leaves that
         // vector as it is.
         t.Rotate({90, 0, 0}, Space::Self);
       },
       {0, 0, 0},
       {0, -1, 0}},
      {"roll about world z",
       [](Transform& t) {
         t.Rotate({0, 0, 90}, Space::World);
       },
       {0, 0, 0},
       {0, 1, 0}},
      {"yaw about own up",
       [](Transform& t) {
         // The second quarter turn adds to the first, making a yaw of 180 degrees, which faces -z.
         t.Rotate({0, 90, 0}, Space::Self);
       },
       {0, 0, 0},
       {0, 0, -1}},
      {"face along +z",
       [](Transform& t) {
         // Only the direction counts: a length of 3 neither scales the facing nor moves the
         // object.
         t.LookAlong({0, 0, 3});
       },
       {0, 0, 0},
       {0, 0, 1}},
      {"face along -x",
       [](Transform& t) {
         t.LookAlong({-2, 0, 0});
       },
       {0, 0, 0},
       {-1, 0, 0}},
      {"a zero direction keeps the facing",
       [](Transform& t) {
         t.LookAlong({0, 0, 0});
       },
       {0, 0, 0},
       {1, 0, 0}},
      {"so does one of length 0.00001",
       [](Transform& t) {
         // The limit itself still counts as zero: a length equal to kNormalizeEpsilon gives no new
         // facing.
         t.LookAlong({0, 0, kNormalizeEpsilon});
       },
       {0, 0, 0},
       {1, 0, 0}},
  };
  for (auto& c : cases) {
    World world;
    Transform& t = world.CreateEmpty("Drone").transform();
    t.set_eulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0}, c.what);  // read before the change
    c.act(t);
    ExpectNear(t.position(), c.position, std::string(c.what) + ": position");
    ExpectNear(t.forward(), c.forward, std::string(c.what) + ": forward");
  }
}

// SetParent rewrites the local scale so that the world scale survives, and it leaves the hierarchy
// alone when the new parent is a descendant or the moved object has been destroyed.
TEST(Transforms, ReparentingKeepsWorldScaleAndRefusesCyclesAndTheDead) {
  World world;
  GameObject& holder = world.CreateEmpty("Holder");
  holder.transform().set_localScale({2, 4, 0});
  GameObject& gun = world.CreateEmpty("Gun");
  // The gun's scale of 1 is divided by the holder's on each axis: 1/2 = 0.5 and 1/4 = 0.25. On z
  // that would divide by zero, so the 1 stays.
  gun.transform().SetParent(&holder.transform());
  // A zero parent scale cannot be undone: that axis keeps its value.
  ExpectNear(gun.transform().localScale(), {0.5f, 0.25f, 1}, "local scale under the holder");
  // Multiplying back gives 0.5 * 2 = 1, 0.25 * 4 = 1 and 1 * 0 = 0, so the world scale is kept
  // except on the flattened axis.
  ExpectNear(gun.transform().lossyScale(), {1, 1, 0}, "world scale");
  EXPECT_TRUE(gun.transform().IsChildOf(holder.transform()));
  EXPECT_FALSE(holder.transform().IsChildOf(gun.transform()));

  holder.transform().SetParent(&gun.transform());  // would make a loop
  // Stops the test on failure, because the checks below mean nothing in a hierarchy that contains
  // a loop.
  ASSERT_EQ(holder.transform().parent(), nullptr);
  EXPECT_EQ(gun.transform().parent(), &holder.transform());
  EXPECT_EQ(&gun.transform().root(), &holder.transform());

  GameObject& muzzle = world.CreateEmpty("Muzzle", &holder.transform());
  GameObject& flash = world.CreateEmpty("Flash", &holder.transform());
  // The gun has index 0. Removing and appending the muzzle again would swap it with the flash,
  // giving 2 and 1 instead of 1 and 2.
  muzzle.transform().SetParent(&holder.transform());  // already there: order unchanged
  EXPECT_EQ(muzzle.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(flash.transform().GetSiblingIndex(), 2);

  GameObject& shell = world.CreateEmpty("Shell");
  world.Destroy(shell);
  // The reference is still used after Destroy, with no step in between, so the object has to
  // outlive that call.
  shell.transform().SetParent(&holder.transform());
  EXPECT_EQ(holder.transform().childCount(), 3) << "a destroyed object is not adopted";
}

TEST(Transforms, RootsAndSiblingsKeepOneEntryEachInTheirOrder) {
  World world;
  GameObject& a = world.CreateEmpty("A");
  GameObject& b = world.CreateEmpty("B");
  GameObject& c = world.CreateEmpty("C");
  EXPECT_EQ(RootNames(world), (std::vector<std::string>{"A", "B", "C"}));
  // Roots are siblings of one another, so the sibling calls reorder the world's root list when
  // there is no parent.
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(RootNames(world), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);

  // B has to leave the root list as it joins A, otherwise it would be listed in two places.
  b.transform().SetParent(&a.transform());
  EXPECT_EQ(RootNames(world), (std::vector<std::string>{"C", "A"}));
  GameObject& d = world.CreateEmpty("D", &a.transform());
  // A's children are B, D at this point. The move takes B out before appending it, so the count
  // stays at two and the order becomes D, B.
  b.transform().SetAsLastSibling();
  EXPECT_EQ(a.transform().childCount(), 2);
  EXPECT_EQ(&a.transform().GetChild(0), &d.transform());
  EXPECT_EQ(&a.transform().GetChild(1), &b.transform());

  b.transform().SetParent(nullptr);
  EXPECT_EQ(RootNames(world), (std::vector<std::string>{"C", "A", "B"}));
}

TEST(Transforms, DetachedChildrenKeepTheirWorldPlacement) {
  World world;
  GameObject& director = world.CreateEmpty("Director");
  director.transform().set_position({5, 0, 0});
  director.transform().set_eulerAngles({0, 90, 0});
  director.transform().set_localScale({2, 2, 2});
  GameObject& enemy = world.CreateEmpty("Enemy", &director.transform());
  // The offset is scaled by 2 to (0, 0, 2), turned to (2, 0, 0) and moved by the director's 5,
  // which puts the enemy at x = 7.
  enemy.transform().set_localPosition({0, 0, 1});
  GameObject& other = world.CreateEmpty("Other", &director.transform());
  ExpectNear(enemy.transform().position(), {7, 0, 0}, "under the director");

  // With two children, a loop that skips entries while the child list shrinks would leave one
  // behind. Both become roots after the director, in their child order.
  director.transform().DetachChildren();
  EXPECT_EQ(director.transform().childCount(), 0);
  EXPECT_EQ(other.transform().parent(), nullptr);
  ExpectNear(enemy.transform().position(), {7, 0, 0}, "detached");
  ExpectNear(enemy.transform().lossyScale(), {2, 2, 2}, "detached scale");
  EXPECT_NEAR(enemy.transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Director", "Enemy", "Other"}));
}
}  // namespace
