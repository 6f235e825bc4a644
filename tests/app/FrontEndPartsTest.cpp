// The window's pieces that need no GL context: poses, matrices, sprites and sound synthesis.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/AudioMixer.h"
#include "app/desktop/Font.h"
#include "app/desktop/Mat4.h"
#include "app/desktop/Meshes.h"
#include "app/desktop/Pose.h"
#include "app/desktop/Sprites.h"
#include "app/desktop/UiCover.h"
#include "engine/core/World.h"

namespace {

using engine::AnimCurve;
using grimward::gfx::ModelPose;

AnimCurve Curve(std::string part, AnimCurve::Property prop, AnimCurve::Ease ease,
                std::vector<engine::AnimKey> keys) {
  return {std::move(part), prop, ease, std::move(keys)};
}

TEST(Pose, CurvesMoveTheirPartsByTheirKeysAndEasing) {
  using P = AnimCurve::Property;
  using E = AnimCurve::Ease;
  struct Case {
    E ease;
    float at, want;
  };
  // A swing from 0 to 40 degrees over 0.4 s, then back by 0.8 s.
  const Case cases[] = {
      {E::Linear, 0.1f, 10}, {E::Smooth, 0.1f, 6.25f}, {E::In, 0.1f, 2.5f},
      {E::Out, 0.1f, 17.5f}, {E::Step, 0.3f, 0},       {E::Smooth, 0.4f, 40},
      {E::Linear, 0.6f, 20}, {E::Linear, -1, 0},       {E::Linear, 5, 0},
  };
  for (const Case& c : cases) {
    ModelPose pose;
    pose.Add(Curve("legL", P::Rotation, c.ease, {{0, {0, 0, 0}}, {0.4f, {40, 0, 0}}, {0.8f, {}}}),
             c.at);
    ASSERT_NE(pose.Find("legL"), nullptr);
    EXPECT_NEAR(pose.Find("legL")->euler.x, c.want, 1e-3f) << static_cast<int>(c.ease) << c.at;
    EXPECT_EQ(pose.Find("legR"), nullptr);
  }
}

TEST(Pose, CurvesOfOnePartCombine) {
  using P = AnimCurve::Property;
  ModelPose pose;
  const auto e = AnimCurve::Ease::Linear;
  pose.Add(Curve("", P::Rotation, e, {{0, {10, 0, 0}}}), 0);
  pose.Add(Curve("", P::Rotation, e, {{0, {5, 0, 2}}}), 0);
  pose.Add(Curve("", P::Scale, e, {{0, {2, 1, 1}}}), 0);
  pose.Add(Curve("", P::Scale, e, {{0, {1.5f, 1, 1}}}), 0);
  pose.Add(Curve("", P::Fade, e, {{0, {0.5f, 0, 0}}}), 0);
  pose.Add(Curve("", P::Fade, e, {{0, {0.5f, 0, 0}}}), 0);
  pose.Add(Curve("", P::Flash, e, {{0, {0.3f, 0, 0}}}), 0);
  pose.Add(Curve("", P::Flash, e, {{0, {0.8f, 0, 0}}}), 0);
  pose.Add(Curve("", P::Trail, e, {{0, {3, 0, 0}}}), 0);
  const auto* whole = pose.Find("");
  ASSERT_NE(whole, nullptr);
  EXPECT_FLOAT_EQ(whole->euler.x, 15);
  EXPECT_FLOAT_EQ(whole->euler.z, 2);
  EXPECT_FLOAT_EQ(whole->scale.x, 3);
  EXPECT_FLOAT_EQ(whole->fade, 0.25f);
  EXPECT_FLOAT_EQ(whole->flash, 0.8f);
  EXPECT_EQ(whole->ghosts, 3);
  EXPECT_TRUE(whole->moves());
}

TEST(Pose, ReadsEachLayersCurrentClipAtItsStateTimeWithoutChangingIt) {
  using P = AnimCurve::Property;
  const auto e = AnimCurve::Ease::Linear;
  engine::World world;
  auto controller = std::make_shared<engine::AnimController>();
  engine::AnimClip idle{
      "idle", 1, true, {}, {Curve("head", P::Position, e, {{0, {}}, {1, {0, 1, 0}}})}};
  engine::AnimClip die{
      "die", 0.5f, false, {}, {Curve("", P::Rotation, e, {{0, {}}, {0.5f, {0, 0, 90}}})}};
  engine::AnimClip shoot{
      "shoot", 0.6f, false, {}, {Curve("gun", P::Position, e, {{0, {0, 0, -1}}})}};
  controller->layers.push_back({{idle, die}, 0, {}});
  controller->layers.push_back({{{"none", 1, true, {}}, shoot}, 0, {}});
  controller->intDefaults["StatusAnim"] = 0;
  auto& go = world.CreateEmpty("unit");
  go.SetActive(false);  // as templates are built: the controller is in place when it wakes
  auto& anim = go.AddComponent<engine::Animator>();
  anim.controller = controller;
  go.SetActive(true);
  // A looping clip wraps: 1.25 s into a 1 s idle shows its quarter.
  for (int i = 0; i < 80; ++i) world.Step(1.0f / 64);
  ModelPose pose;
  pose.Sample(anim);
  ASSERT_NE(pose.Find("head"), nullptr);
  EXPECT_NEAR(pose.Find("head")->offset.y, std::fmod(anim.stateTime(), 1.0f), 1e-4f);
  EXPECT_EQ(pose.Find("gun"), nullptr);  // its layer is in a clip without curves
  // A clip that does not loop holds its last key.
  anim.Play("die");
  anim.Play("shoot", 1);
  for (int i = 0; i < 64; ++i) world.Step(1.0f / 64);
  pose.Sample(anim);
  ASSERT_NE(pose.Find(""), nullptr);
  EXPECT_NEAR(pose.Find("")->euler.z, 90, 1e-4f);
  ASSERT_NE(pose.Find("gun"), nullptr);
  EXPECT_EQ(pose.Find("head"), nullptr);
  EXPECT_EQ(anim.currentState(), "die");
  EXPECT_EQ(anim.GetInteger("StatusAnim"), 0);
}

TEST(Mat4, AffineInverseUndoesATransform) {
  using grimward::gfx::Mat4;
  // Uneven scale together with rotation and translation makes this a real test: transposing the
  // rotation part, which is enough for a pure rotation, would not undo it.
  Mat4 m = grimward::gfx::Trs({3, -2, 5}, engine::Quat::Euler(30, 45, 10), {2, 0.5f, 1.5f});
  Mat4 i = grimward::gfx::AffineInverse(m) * m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(i.at(r, c), r == c ? 1 : 0, 1e-5f) << r << c;
  // Takes one point there and back, so that Apply has to agree with the matrix product checked
  // above.
  engine::Vec3 p = grimward::gfx::Apply(m, {1, 1, 1});
  engine::Vec3 back = grimward::gfx::Apply(grimward::gfx::AffineInverse(m), p);
  EXPECT_NEAR(back.x, 1, 1e-5f);
  EXPECT_NEAR(back.y, 1, 1e-5f);
  EXPECT_NEAR(back.z, 1, 1e-5f);
}

using grimward::gfx::Icon;
using grimward::gfx::IconFor;
using grimward::gfx::SpriteAtlas;

// Round primitives lose triangles with their size on screen; boxes and planes have no levels.
TEST(Meshes, CoarserLevelsForFewerPixelsAndFewerTrianglesAtEachLevel) {
  using grimward::gfx::Detail;
  const struct {
    float pixels;
    Detail want;
  } levels[] = {{0, Detail::Low},     {27.9f, Detail::Low}, {28, Detail::Mid},
                {51.9f, Detail::Mid}, {52, Detail::Full},   {4000, Detail::Full}};
  for (const auto& l : levels)
    EXPECT_EQ(grimward::gfx::DetailFor(l.pixels), l.want) << l.pixels << " px";
  for (const char* name : {"sphere", "capsule", "cylinder", "cone"}) {
    auto count = [&](Detail d) { return grimward::gfx::MakeMesh(name, d).indices.size(); };
    EXPECT_GT(count(Detail::Full), count(Detail::Mid)) << name;
    EXPECT_GT(count(Detail::Mid), count(Detail::Low)) << name;
  }
  for (const char* name : {"box", "plane", "disc"})
    EXPECT_EQ(grimward::gfx::MakeMesh(name, Detail::Low).indices,
              grimward::gfx::MakeMesh(name, Detail::Full).indices)
        << name;
}

TEST(Meshes, FacesTowardTheCameraAreWoundCounterClockwiseOnScreen) {
  // Back faces are culled, so a face wound the wrong way would vanish from the front.
  using grimward::gfx::Mat4;
  const engine::Vec3 eyes[] = {{0, 6, -6}, {5, 1, 0}, {-3, -4, 2}, {0.5f, 2, 7}};
  for (const char* name : {"box", "sphere", "capsule", "cylinder", "cone", "plane", "disc"})
    for (auto detail :
         {grimward::gfx::Detail::Full, grimward::gfx::Detail::Mid, grimward::gfx::Detail::Low}) {
      grimward::gfx::MeshData m = grimward::gfx::MakeMesh(name, detail);
      auto vertex = [&](std::uint16_t i) {
        const float* v = &m.vertices[static_cast<std::size_t>(i) * 6];
        return engine::Vec3{v[0], v[1], v[2]};
      };
      int front = 0;
      for (engine::Vec3 eye : eyes) {
        engine::Quat look = engine::Quat::LookRotation(engine::Vec3{} - eye, {0, 1, 0});
        Mat4 vp = grimward::gfx::Perspective(60, 1, 0.1f, 100) * grimward::gfx::View(eye, look);
        auto screen = [&](engine::Vec3 p) {
          engine::Vec3 c = grimward::gfx::Apply(vp, p);
          float w = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
          return engine::Vec2{c.x / w, c.y / w};
        };
        int wrong = 0;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
          engine::Vec3 a = vertex(m.indices[t]), b = vertex(m.indices[t + 1]),
                       c = vertex(m.indices[t + 2]);
          engine::Vec2 sa = screen(a), sb = screen(b), sc = screen(c);
          float area = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
          if (std::fabs(area) < 1e-6f) continue;  // edge-on or a point at a pole
          // The side of the flat triangle that faces out, as the vertex normals point.
          engine::Vec3 normal{};
          for (int k = 0; k < 3; ++k) {
            const float* n = &m.vertices[static_cast<std::size_t>(m.indices[t + k]) * 6 + 3];
            normal = normal + engine::Vec3{n[0], n[1], n[2]};
          }
          engine::Vec3 out = engine::Cross(b - a, c - a);
          if (engine::Dot(out, normal) < 0) out = out * -1.0f;
          engine::Vec3 centre = (a + b + c) * (1.0f / 3);
          float facing = engine::Dot(out, eye - centre);
          if (std::fabs(facing) < 1e-3f) continue;
          if (facing > 0) ++front;
          if ((facing > 0) != (area > 0)) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << name << " level " << static_cast<int>(detail) << " from " << eye.x
                            << "," << eye.y << "," << eye.z;
      }
      EXPECT_GT(front, 0) << name << " level " << static_cast<int>(detail);
    }
}

// Every triangle covers something (the GL would transform and set up an empty one for
// nothing), and the solids stay closed: each edge borders exactly two triangles.
TEST(Meshes, EveryTriangleHasAreaAndTheSolidsHaveNoHoles) {
  using grimward::gfx::Detail;
  for (const char* name : {"box", "sphere", "capsule", "cylinder", "cone"})
    for (Detail detail : {Detail::Full, Detail::Mid, Detail::Low}) {
      grimward::gfx::MeshData m = grimward::gfx::MakeMesh(name, detail);
      auto at = [&](std::uint16_t i) {
        const float* v = &m.vertices[static_cast<std::size_t>(i) * 6];
        // Rounded to a grid, so the copies of a point along a seam are one point.
        return std::array<long, 3>{std::lround(v[0] * 1e4f), std::lround(v[1] * 1e4f),
                                   std::lround(v[2] * 1e4f)};
      };
      std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
      int empty = 0;
      for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::array<long, 3> p[3] = {at(m.indices[t]), at(m.indices[t + 1]), at(m.indices[t + 2])};
        if (p[0] == p[1] || p[1] == p[2] || p[0] == p[2]) ++empty;
        for (int k = 0; k < 3; ++k) ++edges[std::minmax(p[k], p[(k + 1) % 3])];
      }
      EXPECT_EQ(empty, 0) << name << " level " << static_cast<int>(detail);
      int open = 0;
      for (const auto& [edge, uses] : edges)
        if (edge.first != edge.second && uses != 2) ++open;
      EXPECT_EQ(open, 0) << name << " level " << static_cast<int>(detail);
    }
}

// A shadow's disc holds all of the blob it shades (out to 0.98 of the half-width), in fewer
// pixels than the square around it.
TEST(Meshes, TheShadowDiscHoldsTheBlobInLessThanTheSquare) {
  grimward::gfx::MeshData m = grimward::gfx::MakeMesh("disc");
  float area = 0, nearestEdge = 1;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    auto at = [&](int k) {
      const float* v = &m.vertices[static_cast<std::size_t>(m.indices[t + k]) * 6];
      EXPECT_FLOAT_EQ(v[1], 0);
      return engine::Vec2{v[0], v[2]};
    };
    engine::Vec2 a = at(0), b = at(1), c = at(2);
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    // The rim edge's distance from the centre (the edges from the centre pass through it).
    for (auto [p, q] : {std::pair{a, b}, {b, c}, {c, a}}) {
      engine::Vec2 d{q.x - p.x, q.y - p.y};
      float len = std::sqrt(d.x * d.x + d.y * d.y);
      float dist = std::fabs(p.x * d.y - p.y * d.x) / len;
      if (dist > 1e-4f) nearestEdge = std::min(nearestEdge, dist);
    }
  }
  EXPECT_GE(nearestEdge, 0.49f - 1e-5f);
  EXPECT_LT(area, 0.8f);
}

// Segments shape a primitive's round outline: a thin spike needs as few as its width asks
// for, however long it is; a sphere's or capsule's outline curves along its length too.
TEST(Meshes, TheLevelFollowsTheRoundCrossSection) {
  const struct {
    const char* mesh;
    engine::Vec3 scale;
    float size;
  } cases[] = {{"cone", {0.1f, 2, 0.1f}, 0.1f},
               {"cylinder", {1, 5, -0.5f}, 1},
               {"sphere", {0.1f, 2, 0.1f}, 2},
               {"capsule", {0.3f, 0.2f, -0.4f}, 0.4f},
               {"cone", {0.2f, 0.1f, -0.3f}, 0.3f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(grimward::gfx::DetailSize(c.mesh, c.scale), c.size) << c.mesh;
}

// What shows of a quad under later opaque ones: the pieces never overlap, never reach under a
// cover, and add up to the quad less what the covers hide of it.
TEST(UiCover, PiecesAreWhatTheCoversLeaveOfTheQuad) {
  using grimward::gfx::UiRect;
  const UiRect bar{0, 0, 160, 24};
  const struct {
    const char* what;
    std::vector<UiRect> covers;
    float shown;
    std::size_t most;  // pieces at most
  } cases[] = {
      {"no cover", {}, 160 * 24, 1},
      {"one apart", {{200, 0, 260, 24}}, 160 * 24, 1},
      {"all of it", {{-5, -5, 170, 30}}, 0, 0},
      {"a fill from the left, inside a frame", {{2, 2, 100, 22}}, 160 * 24 - 98 * 20, 4},
      {"the left half, whole height", {{-1, -1, 80, 25}}, 80 * 24, 1},
      {"two fills", {{2, 2, 100, 22}, {2, 2, 60, 22}}, 160 * 24 - 98 * 20, 4},
      {"two apart", {{0, 0, 40, 24}, {120, 0, 160, 24}}, 80 * 24, 1},
  };
  for (const auto& c : cases) {
    std::vector<UiRect> pieces;
    grimward::gfx::Uncovered(bar, c.covers, pieces);
    float shown = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const UiRect& p = pieces[i];
      shown += p.Area();
      EXPECT_GT(p.Area(), 0) << c.what;
      EXPECT_TRUE(p.x0 >= bar.x0 && p.y0 >= bar.y0 && p.x1 <= bar.x1 && p.y1 <= bar.y1) << c.what;
      auto meets = [](const UiRect& a, const UiRect& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      };
      for (const UiRect& cover : c.covers) EXPECT_FALSE(meets(p, cover)) << c.what;
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_FALSE(meets(p, pieces[j])) << c.what;
    }
    EXPECT_FLOAT_EQ(shown, c.shown) << c.what;
    EXPECT_LE(pieces.size(), c.most) << c.what;
  }
}

// The GL shades each vertex once per instance: no vertex of a mesh repeats another's place
// and normal (the ring's seam and the poles were copies).
TEST(Meshes, NoVertexRepeatsAnother) {
  using grimward::gfx::Detail;
  for (const char* name : {"box", "sphere", "capsule", "cylinder", "cone", "plane", "disc"})
    for (Detail detail : {Detail::Full, Detail::Mid, Detail::Low}) {
      grimward::gfx::MeshData m = grimward::gfx::MakeMesh(name, detail);
      std::set<std::array<long, 6>> seen;
      for (std::size_t v = 0; v + 5 < m.vertices.size(); v += 6) {
        std::array<long, 6> key;
        for (int k = 0; k < 6; ++k) key[k] = std::lround(m.vertices[v + k] * 1e4f);
        EXPECT_TRUE(seen.insert(key).second)
            << name << " level " << static_cast<int>(detail) << " vertex " << v / 6;
      }
    }
}

TEST(Sprites, NamesMapToPicturesAndUnknownNamesToNone) {
  const std::pair<const char*, Icon> cases[] = {
      {"icon_gold", Icon::Coin},
      {"icon_gem", Icon::Gem},
      {"icon_key", Icon::Key},
      {"imHeart", Icon::Heart},
      {"GiftBox", Icon::Gift},
      {"wheel_bg", Icon::Wheel},
      {"dragon1", Icon::Dragon},
      {"soul", Icon::Soul},
      {"", Icon::None},
      {"bgPanel", Icon::None},
      {"btNewbie", Icon::None},
      {"skull", Icon::Skull},
      {"joystick_base", Icon::Ring},
      {"joystick_knob", Icon::Disc},
      {"imTick", Icon::Check},
      {"icon_gun_storm_coil", Icon::Gun},
      {"icon_ring_hawk", Icon::Jewel},
      {"icon_book_embers", Icon::Book},
      {"icon_bottle_vital_flask", Icon::Bottle},
      {"icon_cloak_traveler", Icon::Cloak},
      {"icon_stat_critdamage", Icon::Star},
      {"icon_stat_damage", Icon::Sword},
      {"icon_stat_dodge", Icon::Boot},
      {"icon_stat_resistance", Icon::Shield},
      {"icon_stat_headshoot", Icon::Eye},
  };
  for (auto [name, icon] : cases) EXPECT_EQ(IconFor(name), icon) << name;
}

// The sell question's two zero-width spaces take no room; other text stays as it is.
TEST(Font, ZeroWidthCharactersAreLeftOut) {
  using grimward::gfx::WithoutZeroWidth;
  EXPECT_EQ(WithoutZeroWidth("Sell \u200b\u200bequipment for80 gems?"),
            "Sell equipment for80 gems?");
  EXPECT_EQ(WithoutZeroWidth("a\u200cb\u200dc\ufeffd\u2013e"), "abcd\u2013e");
  EXPECT_EQ(WithoutZeroWidth("\xE2\x80"), "\xE2\x80");  // a cut sequence stays
}

TEST(Sprites, EveryPictureIsPaintedInsideItsOwnCellAndDiffersFromTheOthers) {
  SpriteAtlas atlas = grimward::gfx::PaintSprites();
  ASSERT_EQ(atlas.rgba.size(), std::size_t(SpriteAtlas::kWidth * SpriteAtlas::kHeight * 4));
  std::set<std::vector<std::uint8_t>> seen;
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    float u0, v0, u1, v1;
    SpriteAtlas::Uv(static_cast<Icon>(i), u0, v0, u1, v1);
    // The casts cut off fractions, so the size checks below also fail if a cell's edges do not
    // fall on whole pixels.
    int x0 = static_cast<int>(u0 * SpriteAtlas::kWidth),
        y0 = static_cast<int>(v0 * SpriteAtlas::kHeight);
    int x1 = static_cast<int>(u1 * SpriteAtlas::kWidth),
        y1 = static_cast<int>(v1 * SpriteAtlas::kHeight);
    ASSERT_EQ(x1 - x0, SpriteAtlas::kCell);
    ASSERT_EQ(y1 - y0, SpriteAtlas::kCell);
    std::vector<std::uint8_t> cell;
    int opaque = 0, edge = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Pixels lie row by row with four bytes each, so the pixel at x 3, y 0 starts at byte 12
        // and its alpha is byte 15.
        std::size_t at = (static_cast<std::size_t>(y) * SpriteAtlas::kWidth + x) * 4;
        cell.insert(cell.end(), atlas.rgba.begin() + at, atlas.rgba.begin() + at + 4);
        if (atlas.rgba[at + 3] > 128) ++opaque;
        // The outermost ring of pixels in the cell; none of them may be more than about half
        // opaque.
        bool border = x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1;
        if (border && atlas.rgba[at + 3] > 128) ++edge;
      }
    // A visible picture that does not bleed into its neighbours' cells.
    EXPECT_GT(opaque, SpriteAtlas::kCell * SpriteAtlas::kCell / 10) << i;
    EXPECT_EQ(edge, 0) << i;
    // insert reports false when the same bytes are already in the set, so two icons with identical
    // pixels fail here.
    EXPECT_TRUE(seen.insert(cell).second) << "icon " << i << " repeats another";
  }
}

using grimward::audio::RoleOf;
using grimward::audio::SoundRole;
using grimward::audio::Synthesize;

TEST(Sound, ClipNamesPickTheirSound) {
  // The loop flag settles a name that says nothing: "anything" is Music when looped and a plain
  // Tone when not. music_loop is Music even without the flag.
  const std::tuple<const char*, bool, SoundRole> cases[] = {
      {"click", false, SoundRole::Click},        {"hit", false, SoundRole::Hit},
      {"HitE", false, SoundRole::Hit},           {"gun3_shot", false, SoundRole::Shot},
      {"skill_meteor", false, SoundRole::Skill}, {"jingle", false, SoundRole::Jingle},
      {"music_loop", false, SoundRole::Music},   {"anything", true, SoundRole::Music},
      {"anything", false, SoundRole::Tone},
  };
  for (auto [name, loop, role] : cases) EXPECT_EQ(RoleOf(name, loop), role) << name;
}

TEST(Sound, ClipsAreAudibleBoundedRepeatableAndLoopWithoutAClick) {
  for (const char* name :
       {"click", "hit", "gun_shot", "skill_water", "jingle", "music_loop", "x"}) {
    bool loop = std::string(name) == "music_loop";
    float length = loop ? 8.0f : 0.6f;
    auto a = Synthesize(name, length, loop);
    ASSERT_FALSE(a.empty()) << name;
    // A second run must give the very same samples, so any noise in a sound has to come from a
    // fixed sequence.
    EXPECT_EQ(a, Synthesize(name, length, loop)) << name;
    float peak = 0;
    for (float s : a) peak = std::max(peak, std::fabs(s));
    // The peak has a floor as well as a ceiling: silence would pass the upper limit alone, and
    // samples beyond 1 would be out of range.
    EXPECT_GT(peak, 0.05f) << name;
    EXPECT_LE(peak, 1.0f) << name;
    if (loop) {
      EXPECT_EQ(a.size(), std::size_t(8 * grimward::audio::kSampleRate));
      // The end meets the start: both sit near silence, so the seam does not pop.
      EXPECT_LT(std::fabs(a.front()), 0.01f);
      EXPECT_LT(std::fabs(a.back()), 0.01f);
    }
  }
  // Both ask for one second, yet the click has to come out shorter, so the length asked for is not
  // simply filled.
  EXPECT_LT(Synthesize("click", 1, false).size(), Synthesize("hit", 1, false).size());
  // The same kind of sound at the same length must still differ between the two guns, so the name
  // itself has to shape the samples.
  EXPECT_NE(Synthesize("gun1_shot", 0.3f, false), Synthesize("gun2_shot", 0.3f, false));
}

TEST(Sound, ClipsMadeBeforehandPlayAsIfMadeOnTheSpotAndMusicIsMadeOnce) {
  auto clip = [](const char* name, float length) {
    return std::make_shared<const engine::AudioClip>(engine::AudioClip{name, length});
  };
  auto music = clip("music_loop", 2), click = clip("click", 0.08f), tone = clip("ding", 0.3f);
  grimward::audio::AudioMixer mixer;  // no sound device here: it still makes the samples
  // The music is queued here as not looping, while the next call asks for it as looping; both must
  // lead to one entry.
  mixer.PreloadInBackground({{music, false}, {click, false}, {tone, false}});
  mixer.Preload(*music, true);  // the music source loops: the same samples
  // Music, click and tone make three. The count is read straight after Preload, so clips handed to
  // the background must already be included.
  EXPECT_EQ(mixer.cachedClips(), 3u);
  // Compares the handles and not the samples behind them, so an equal second copy would fail.
  EXPECT_EQ(mixer.Samples(*music, true), mixer.Samples(*music, false));
  EXPECT_EQ(*mixer.Samples(*music, true), Synthesize("music_loop", 2, true));
  EXPECT_EQ(*mixer.Samples(*click, false), Synthesize("click", 0.08f, false));
  // A looping tone is music, not the one-shot tone.
  EXPECT_EQ(*mixer.Samples(*tone, true), Synthesize("ding", 0.3f, true));
  EXPECT_EQ(*mixer.Samples(*tone, false), Synthesize("ding", 0.3f, false));
  // The same clip needs two entries here, since its looping form is a different sound.
  EXPECT_NE(*mixer.Samples(*tone, true), *mixer.Samples(*tone, false));
  // The looping tone is the one entry added since the count of three; asking for the others again
  // made nothing new.
  EXPECT_EQ(mixer.cachedClips(), 4u);
}

}  // namespace
