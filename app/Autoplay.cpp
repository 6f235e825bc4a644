#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "app/AutoplayTutorial.h"
#include "app/GameSession.h"
#include "app/SaveLog.h"
#include "app/SavePath.h"
#include "app/shop/CoinLedger.h"
#include "app/shop/FightSteering.h"
#include "app/shop/HealSteering.h"
#include "app/shop/PolicyConstants.h"
#include "app/shop/ShopReport.h"
#include "app/shop/ShopRunner.h"
#include "engine/audio/Audio.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/allies/AlliesTally.h"
#include "game/bosses/BossControl.h"
#include "game/bosses/SkillEnemy.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/EnemyControl.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/Guncontrol.h"
#include "game/hero/PlayerControl.h"
#include "game/hud/Joystick.h"
#include "game/state/ExpCurve.h"
#include "game/state/GameControl.h"
#include "game/state/StateHash.h"

namespace grimward {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kStep = 1.0f / 60.0f;
// A map that runs this long in game time is given up (reported as "timeout", played again).
constexpr float kMapTimeLimit = 600;
// The most frames the shopping at home may take before Play.
constexpr int kShopFrames = 120 * 60;
// The farthest a dash carries the hero.
constexpr float kDashReach = 14;
// The farthest a finger moves in one frame of a drag (screen pixels).
constexpr float kDragStep = 40;

// One pointer event of one frame, as a person's touch gives it.
struct PointerInput {
  char kind = 'D';  // D down, M move, U up
  int id = 0;
  Vec2 at{};
};

// Frame index -> the pointer events fed before that frame.
using InputTape = std::vector<std::pair<int, PointerInput>>;

bool Active(engine::World& world, const char* path) {
  GameObject* go = world.Find(path);
  return go && go->activeInHierarchy();
}

std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

// The scripted player and the frame loop of one run.
class ScriptedPlayer : public shop::ShopHands {
 public:
  ScriptedPlayer(engine::World& world, InputTape* record, const InputTape* replay)
      : world_(world), events_(engine::EventSystem::Of(world)), record_(record), replay_(replay) {}

  // Feeds this frame's input (scripted or replayed), then steps the world once.
  void Frame() {
    Feed();
    world_.Step(kStep);
  }

  // This frame's input alone, for a front end that steps the world itself.
  void Feed() {
    // Widgets made since the last frame (a new gift grid, the merchant's cells) get their
    // places before this frame's input, in a replay as in the recorded run.
    events_.LayoutCanvases();
    int frame = world_.time().frameCount();
    if (replay_) {
      while (next_ < replay_->size() && (*replay_)[next_].first == frame)
        Send((*replay_)[next_++].second, false);
    } else {
      Steer();
    }
  }

  // Presses a button with the pointer, as a tap on its centre (down in one frame, up in the
  // next); only the scripted player decides to press.
  void Tap(const char* path) override {
    if (replay_) return;
    GameObject* go = world_.Find(path);
    if (!go) return;
    Vec3 p = go->transform().position();
    gesture_.assign({{'D', 1, {p.x, p.y}}, {'U', 1, {p.x, p.y}}});
  }
  bool tapping() const override { return !gesture_.empty(); }

  // Drags a finger from one point to another over a few frames, as a person scrolls a list:
  // down, a move past the list's slop, moves of at most kDragStep, up where it ends.
  void Drag(Vec2 from, Vec2 to) override {
    if (replay_) return;
    gesture_.assign({{'D', 1, from}});
    Vec2 d = to - from;
    float length = std::hypot(d.x, d.y);
    int steps = std::max(1, static_cast<int>(std::ceil(length / kDragStep)));
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      gesture_.push_back({'M', 1, {from.x + d.x * t, from.y + d.y * t}});
    }
    gesture_.push_back({'U', 1, to});
  }

  // Steering for the shopping errands: walk to a station, stand, or fight as usual.
  void WalkTo(Vec3 goal) override {
    errandSteer_ = ErrandSteer::Walk;
    errandGoal_ = goal;
  }
  void StandStill() override { errandSteer_ = ErrandSteer::Still; }
  void FreeSteer() override { errandSteer_ = ErrandSteer::Free; }

  void ResetSteering() {
    holding_ = false;
    flickFrames_ = 0;
  }

 private:
  void Send(const PointerInput& in, bool keep) {
    if (keep && record_) record_->emplace_back(world_.time().frameCount(), in);
    switch (in.kind) {
      case 'D':
        events_.PointerDown(in.id, in.at);
        break;
      case 'M':
        events_.PointerMove(in.id, in.at);
        break;
      default:
        events_.PointerUp(in.id, in.at);
        break;
    }
  }

  // A point of the joystick's touch area that no other widget covers.
  bool JoyBase(Vec2& out) {
    auto* hero = PlayerControl::Instance();
    Joystick* joy = hero ? hero->Joy.get() : nullptr;
    if (!joy) return false;
    GameObject* area = joy->touchArea ? joy->touchArea.get() : &joy->gameObject();
    Vec3 c = area->transform().position();
    for (Vec2 d : {Vec2{0, -300}, Vec2{-200, -300}, Vec2{200, -300}, Vec2{0, 0}, Vec2{-300, 0}}) {
      Vec2 p{c.x + d.x, c.y + d.y};
      GameObject* hit = events_.HitTest(p);
      if (hit && (hit == area || hit->transform().IsChildOf(area->transform()))) {
        out = p;
        return true;
      }
    }
    return false;
  }

  void Steer() {
    // A tap or a drag: one of its events a frame (a finger on the stick lets go first).
    if (!gesture_.empty()) {
      if (gesture_.front().kind == 'D' && holding_) Release();
      Send(gesture_.front(), true);
      gesture_.pop_front();
      return;
    }
    auto* gc = GameControl::Instance();
    auto* hero = PlayerControl::Instance();
    if (!gc || !(gc->isFight || Practising()) || !hero || hero->isDie) {
      if (holding_) Release();
      return;
    }
    Vec2 base;
    if (!JoyBase(base)) return;
    float r = hero->Joy->restriction;
    if (flickFrames_ > 0) {
      // A flick: touch, push the knob far in the next frame, let go two frames later
      // (the joystick places its base in the frame after the touch).
      --flickFrames_;
      if (flickFrames_ == 2) {
        held_ = {base.x + flick_.x * r * 0.9f, base.y + flick_.y * r * 0.9f};
        Send({'M', 0, held_}, true);
      }
      if (flickFrames_ == 0) Release();
      return;
    }
    if (errandSteer_ == ErrandSteer::Still) {
      if (holding_) Release();
      return;
    }
    Vec3 at = hero->transform().position();
    Vec2 dir = errandSteer_ == ErrandSteer::Walk ? WalkToward(at, errandGoal_) : Fight(*hero, at);
    if (dodge_.x != 0 || dodge_.y != 0) {
      if (holding_) {
        Release();
        return;  // the touch for the flick comes in the next frame
      }
      Send({'D', 0, base}, true);
      held_ = base;
      holding_ = true;
      flick_ = dodge_;
      flickFrames_ = 3;
      dodge_ = {};
      return;
    }
    if (!holding_) {
      Send({'D', 0, base}, true);
      holding_ = true;
      held_ = base;
      return;  // the base settles where the finger landed; steer from the next frame
    }
    Vec2 to{base.x + dir.x * r * 0.8f, base.y + dir.y * r * 0.8f};
    if (std::abs(to.x - held_.x) > 0.5f || std::abs(to.y - held_.y) > 0.5f) {
      Send({'M', 0, to}, true);
      held_ = to;
    }
    base_ = base;
  }

  // Fighting keeps out of the toll zones of closed bridges (standing in one pays), a dash too.
  Vec2 Fight(PlayerControl& hero, Vec3 at) {
    const std::vector<shop::GroundBox> zones = shop::ClosedBridgeZones(world_);
    Vec2 dir = shop::KeepOut(at, Decide(hero), zones, shop::kZoneMargin);
    if ((dodge_.x != 0 || dodge_.y != 0) &&
        shop::Crosses(at, dodge_, kDashReach, zones, shop::kZoneMargin)) {
      dodge_ = {-dodge_.x, -dodge_.y};
      if (shop::Crosses(at, dodge_, kDashReach, zones, shop::kZoneMargin)) dodge_ = {};
    }
    return dir;
  }

  void Release() {
    Send({'U', 0, held_}, true);
    holding_ = false;
  }

  // Where to push the stick: into the arena, then keep 9 to 13 units from the nearest enemy,
  // circling it; from a boss, keep just outside its cast range. A projectile closing in
  // within 4 units, or an enemy damage area within 3, asks for a dash away.
  Vec2 Decide(PlayerControl& hero) {
    Vec3 p = hero.transform().position();
    if (Practising()) return Unstuck(p, PracticeDirection(hero).value_or(Vec2{}));
    auto* director = AutoAddEnemy::Instance();
    const GameObject* nearest = nullptr;
    float best = 1e9f;
    float keepNear = 9, keepFar = 13;
    bool boss = false;
    if (director) {
      auto& t = director->transform();
      for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& unit = t.GetChild(i).gameObject();
        // The turn's boss is fought like its enemies, from outside its cast range.
        auto* e = unit.GetComponent<EnemyControl>();
        auto* b = e ? nullptr : unit.GetComponent<BaseBoos>();
        if (e ? e->isDie : (!b || b->isDie)) continue;
        float d = engine::Distance(unit.transform().position(), p);
        if (d >= best) continue;
        best = d;
        nearest = &unit;
        boss = b != nullptr;
        keepNear = b ? std::min(b->rangeAttack + 3, 24.0f) : 9;
        keepFar = b ? keepNear + 4 : 13;
      }
    }
    auto dodgeFrom = [&](const char* tag, float reach, bool (*live)(GameObject&)) {
      for (GameObject* go : world_.FindWithTag(tag)) {
        if (!go->activeInHierarchy() || !live(*go)) continue;
        Vec3 d = p - go->transform().position();
        float dist = std::hypot(d.x, d.z);
        if (dist < reach && dashCooldown_ <= 0) {
          Vec2 away = dist > 1e-3f ? engine::Normalized(Vec2{d.x, d.z}) : Vec2{1, 0};
          dodge_ = {-away.y, away.x};  // sideways out of its line
          dashCooldown_ = 90;
        }
      }
    };
    dodgeFrom(KeySave::BulletEnemy, 4, [](GameObject& go) {
      auto* b = go.GetComponent<BulletEnemy>();
      return b && b->isMove;
    });
    dodgeFrom(KeySave::DamageEnemy, 3, [](GameObject&) { return true; });
    if (dashCooldown_ > 0) --dashCooldown_;
    Vec2 dir{};
    // Out of the home plaza and the lane first: their walls stand between the hero and the
    // arena, so it walks up the lane before it heads for anyone, by path and sliding free
    // where a dash left it against a wall's corner.
    if (p.z < 47) return Unstuck(p, WalkToward(p, Vec3{0, 0, 50}));
    // Hurt: to a healing zone within reach, standing in its middle until nearly whole.
    if (std::optional<Vec3> spot = heal_.Goal(world_, p, hero.Health, hero.MaxHealth, hero.isDie)) {
      if (std::hypot(spot->x - p.x, spot->z - p.z) < 1) return {};
      return Unstuck(p, WalkToward(p, *spot));
    }
    if (!nearest) {
      // No enemy in sight: walk up to the edge of the spawn area.
      Vec3 goal{0, 0, 62};
      if (std::hypot(goal.x - p.x, goal.z - p.z) < 2) return {};
      return Unstuck(p, WalkToward(p, goal));
    }
    Vec3 e = nearest->transform().position();
    Vec2 to = engine::Normalized(Vec2{e.x - p.x, e.z - p.z});
    Vec2 around{-to.y, to.x};
    // No kill for a while (a rock in the line of fire, a unit out of reach): close in, round
    // the rocks rather than into them.
    int left = GameControl::Instance() ? GameControl::Instance()->numEnemy : 0;
    if (left != lastLeft_) lastLeft_ = left, quietFrames_ = 0;
    // A boss is never closed in on past its cast range: its slots hit far harder.
    float closest = boss ? keepNear : 3;
    if (++quietFrames_ > 20 * 60) {
      // The unit the hero keeps shooting at may stand behind a rock: walk round until the
      // line is clear, then fight as usual (a tough boss takes long without anything wrong).
      const GameObject* aim = hero.targetAttack.get();
      Vec3 goal = aim && aim->activeInHierarchy() ? aim->transform().position() : e;
      if (std::hypot(goal.x - p.x, goal.z - p.z) > closest && !ClearShot(hero, p, goal))
        return Unstuck(p, WalkToward(p, goal));
    }
    if (best < keepNear) {
      dir = engine::Normalized(Vec2{-to.x + around.x * 0.6f, -to.y + around.y * 0.6f});
    } else if (best > keepFar) {
      Vec2 path = WalkToward(p, e);
      Vec2 side{-path.y, path.x};
      dir = engine::Normalized(Vec2{path.x + side.x * 0.3f, path.y + side.y * 0.3f});
    } else {
      dir = around;
    }
    dir = Unstuck(p, dir);
    // Stay inside the arena's walls.
    if (p.x > 30 && dir.x > 0) dir.x = -dir.x;
    if (p.x < -30 && dir.x < 0) dir.x = -dir.x;
    if (p.z > 125 && dir.y > 0) dir.y = -dir.y;
    if (p.z < 48 && dir.y < 0) dir.y = -dir.y;
    return dir;
  }

  // The way to the goal's first path corner on the walkable mesh (straight at it without one),
  // so rocks and wall ends are walked round.
  Vec2 WalkToward(Vec3 p, Vec3 goal) {
    auto& mesh = engine::NavMesh::Of(world_);
    if (!mesh.built() || !mesh.FindPath(p, goal, corners_)) corners_.clear();
    return shop::PathHeading(p, goal, corners_);
  }

  // Nothing of the wall layer (walls, rocks) between the hero and the goal at shot height.
  bool ClearShot(const PlayerControl& hero, Vec3 p, Vec3 goal) {
    Vec3 from{p.x, p.y + 1, p.z};
    Vec3 d{goal.x - p.x, 0, goal.z - p.z};
    float len = std::hypot(d.x, d.z);
    if (len < 0.01f) return true;
    Vec3 dir{d.x / len, 0, d.z / len};
    return !engine::Physics::Of(world_).SphereCast(from, 0.2f, dir, len, hero.LayerCheckWall,
                                                   engine::QueryTriggers::Ignore);
  }

  // Pushing the stick for a second without getting half a unit anywhere (a collider in the
  // way, or a dodge that keeps pulling back): slide along for a while, alternating the side.
  Vec2 Unstuck(Vec3 p, Vec2 dir) {
    if (slideFrames_ > 0) {
      --slideFrames_;
      return engine::Normalized(Vec2{dir.x * 0.3f + slide_.x, dir.y * 0.3f + slide_.y});
    }
    if ((dir.x == 0 && dir.y == 0) || std::hypot(p.x - anchor_.x, p.z - anchor_.z) > 0.5f) {
      anchor_ = p;
      stuckFrames_ = 0;
      return dir;
    }
    if (++stuckFrames_ >= 60) {
      anchor_ = p;
      stuckFrames_ = 0;
      slideSign_ = -slideSign_;
      slide_ = {-dir.y * slideSign_, dir.x * slideSign_};
      slideFrames_ = 45;
    }
    return dir;
  }

  engine::World& world_;
  engine::EventSystem& events_;
  InputTape* record_;
  const InputTape* replay_;
  std::size_t next_ = 0;
  bool holding_ = false;
  Vec2 held_{}, base_{};
  int flickFrames_ = 0;
  int dashCooldown_ = 0;
  Vec2 dodge_{}, flick_{};
  int lastLeft_ = -1;
  int quietFrames_ = 0;
  std::vector<Vec3> corners_;
  Vec3 anchor_{};
  int stuckFrames_ = 0;
  int slideFrames_ = 0;
  float slideSign_ = 1;
  Vec2 slide_{};
  shop::HealSteering heal_;
  std::deque<PointerInput> gesture_;  // the pointer events of a tap or drag still to come
  enum class ErrandSteer { Free, Walk, Still };
  ErrandSteer errandSteer_ = ErrandSteer::Free;
  Vec3 errandGoal_{};
};

namespace {

// What the bot bought before each fight, by the fight's place in the run (a replay gives the
// same taps, so it reports what the recording bought).
using BoughtByFight = std::vector<std::vector<shop::ShopChoice>>;
// The gold the bot's errands moved during each fight (the stations on the way out), which is
// not the fight's own gold.
using GoldByFight = std::vector<long long>;

bool WriteTape(const std::string& file, std::uint32_t seed, int maps, const InputTape& tape,
               const BoughtByFight& bought, const GoldByFight& shopGold) {
  std::ofstream out(file);
  if (!out) return false;
  out << "grimward-inputs 1\nseed " << seed << "\nmaps " << maps << "\n";
  for (const auto& [frame, in] : tape) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d %c %d %.9g %.9g\n", frame, in.kind, in.id,
                  static_cast<double>(in.at.x), static_cast<double>(in.at.y));
    out << buf;
  }
  for (std::size_t m = 0; m < bought.size(); ++m)
    for (const shop::ShopChoice& c : bought[m]) {
      out << "bought " << m << " " << c.station << " " << c.action << " " << c.target << " "
          << c.level << " " << c.price << " " << (c.coin ? EnumName(*c.coin) : "-");
      if (c.prize) out << " " << c.prize->kind << " " << c.prize->value;
      out << "\n";
    }
  for (std::size_t m = 0; m < shopGold.size(); ++m)
    if (shopGold[m] != 0) out << "shopgold " << m << " " << shopGold[m] << "\n";
  return static_cast<bool>(out);
}

// "bought FIGHT STATION ACTION TARGET LEVEL PRICE COIN|- [PRIZE_KIND PRIZE_VALUE]"
bool ReadBought(std::istringstream& line, BoughtByFight& bought) {
  std::size_t m = 0;
  shop::ShopChoice c;
  std::string coin;
  if (!(line >> m >> c.station >> c.action >> c.target >> c.level >> c.price >> coin)) return false;
  if (m > 100000) return false;
  if (coin != "-") {
    c.coin = EnumFromName<CoinUpgrade>(coin);
    if (!c.coin) return false;
  }
  shop::ShopPrize prize;
  if (line >> prize.kind) {
    if (!(line >> prize.value)) return false;
    c.prize = prize;
  }
  if (bought.size() <= m) bought.resize(m + 1);
  bought[m].push_back(std::move(c));
  return true;
}

// "shopgold FIGHT GOLD"
bool ReadShopGold(std::istringstream& line, GoldByFight& shopGold) {
  std::size_t m = 0;
  long long gold = 0;
  if (!(line >> m >> gold) || m > 100000) return false;
  if (shopGold.size() <= m) shopGold.resize(m + 1);
  shopGold[m] = gold;
  return true;
}

bool ReadTape(const std::string& file, std::uint32_t& seed, int& maps, InputTape& tape,
              BoughtByFight& bought, GoldByFight& shopGold) {
  std::ifstream in(file);
  std::string magic, word;
  int version = 0;
  if (!(in >> magic >> version) || magic != "grimward-inputs" || version != 1) return false;
  if (!(in >> word >> seed) || word != "seed") return false;
  if (!(in >> word >> maps) || word != "maps") return false;
  std::string text;
  std::getline(in, text);
  while (std::getline(in, text)) {
    if (text.empty()) continue;
    std::istringstream line(text);
    if (text.rfind("bought ", 0) == 0) {
      line >> word;
      if (!ReadBought(line, bought)) return false;
      continue;
    }
    if (text.rfind("shopgold ", 0) == 0) {
      line >> word;
      if (!ReadShopGold(line, shopGold)) return false;
      continue;
    }
    int frame;
    PointerInput p;
    if (!(line >> frame >> p.kind >> p.id >> p.at.x >> p.at.y)) return false;
    if (p.kind != 'D' && p.kind != 'M' && p.kind != 'U') return false;
    tape.emplace_back(frame, p);
  }
  return true;
}

// Follows the bosses of one map: each one that comes under the director starts a new record
// (a pooled boss is the same object in every life, so its cast totals are taken relative to
// its arrival).
class BossWatch {
 public:
  explicit BossWatch(const AutoAddEnemy& director) {
    const auto& maps = director.ListTurninMap;
    auto m = static_cast<std::size_t>(director.turnMapEnemy);
    if (m >= maps.size()) return;
    for (const ListEnemyAttack& t : maps[m].listTurnEnemy)
      if (t.isBoss) planned_ = t.turnBoss.typeBoss, hasPlan_ = true;
  }

  void Frame(engine::World& world, const AutoAddEnemy& director) {
    std::vector<const BossControl*> now;
    const auto& t = director.transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (auto* b = t.GetChild(i).gameObject().GetComponent<BossControl>()) now.push_back(b);
    double clock = world.time().timeAsDouble();
    for (const BossControl* b : now) {
      bool arrived = std::find(seen_.begin(), seen_.end(), b) == seen_.end();
      if (arrived && !b->isDie) {
        current_ = b;
        arrival_ = clock;
        base_ = b->damageCast;
        cast_ = {};
        killed_.reset();
        if (director.inforTurn && director.inforTurn->isBoss)
          type_ = EnumName(director.inforTurn->turnBoss.typeBoss);
      }
    }
    if (current_ && std::find(now.begin(), now.end(), current_) != now.end()) {
      for (std::size_t k = 0; k < cast_.size(); ++k) cast_[k] = current_->damageCast[k] - base_[k];
      if (current_->isDie && !killed_) killed_ = clock - arrival_;
    }
    seen_ = std::move(now);
  }

  std::optional<BossReport> Report() const {
    if (!hasPlan_) return std::nullopt;
    BossReport r;
    r.type = current_ && !type_.empty() ? type_ : EnumName(planned_);
    r.secondsToKill = killed_;
    for (std::size_t k = 0; k < cast_.size(); ++k)
      if (cast_[k] != 0)
        r.damageBySkill.emplace_back(EnumName(static_cast<TypeSkillBoss>(k)), cast_[k]);
    return r;
  }

 private:
  // A flag beside a plain value: GCC 12 at -O2 takes a copied optional enum for unset.
  bool hasPlan_ = false;
  TypeBoss planned_{};
  std::vector<const BossControl*> seen_;
  const BossControl* current_ = nullptr;
  std::string_view type_;
  double arrival_ = 0;
  std::optional<double> killed_;
  std::array<long long, 8> base_{}, cast_{};
};

// Enemy deaths seen frame by frame in the enemy pools: a unit alive in one frame and dead or
// put away in the next died once. (The daily mission's count stops at its target, so it
// cannot be the report's.)
class KillCounter {
 public:
  void Observe() {
    auto* pools = PoolSpawn::Instance();
    if (!pools) return;
    for (const MPool& pool : pools->pools) {
      for (const auto& r : pool.gameObjects) {
        const GameObject* go = r.get();
        auto* e = go ? go->GetComponent<EnemyControl>() : nullptr;
        if (!e) continue;
        bool alive = go->activeInHierarchy() && !e->isDie;
        bool& was = alive_[e];
        if (was && !alive) ++kills_;
        was = alive;
      }
    }
  }
  int kills() const { return kills_; }

 private:
  std::unordered_map<const EnemyControl*, bool> alive_;  // looked up, never walked
  int kills_ = 0;
};

int ExpTotal(const GameControl& gc) {
  long long total = gc.Exp;
  for (int l = 1; l < gc.LevelPlayer; ++l) total += ExpForLevel(l);
  return static_cast<int>(std::min<long long>(total, 2147483647));
}

// Objects held by every reuse list of the scene, by list: the pools, the hero's guns (all
// guns added up per kind) and the boss skills. A list never shrinks within a scene, so its
// size at a map's end is its peak for that fight.
using PoolSizes = std::map<std::string, std::size_t>;

std::size_t Held(const std::vector<engine::Ref<GameObject>>& list) {
  std::size_t n = 0;
  for (const auto& r : list) n += r ? 1 : 0;
  return n;
}

PoolSizes MeasurePools() {
  PoolSizes sizes;
  if (auto* pools = PoolSpawn::Instance())
    for (const MPool& p : pools->pools) sizes[std::string(EnumName(p.type))] += Held(p.gameObjects);
  if (auto* hero = PlayerControl::Instance()) {
    std::vector<const Guncontrol*> guns;
    if (hero->GunDefault) guns.push_back(hero->GunDefault.get());
    for (const auto& g : hero->ListGun)
      if (g && g.get() != hero->GunDefault.get()) guns.push_back(g.get());
    for (const Guncontrol* g : guns) {
      sizes["GunBullet"] += Held(g->ListBL);
      sizes["GunFlash"] += Held(g->ListFL);
      sizes["GunHit"] += Held(g->ListHit);
      sizes["GunImpact"] += Held(g->ListEFBL);
    }
  }
  if (auto* skills = SkillEnemy::Instance()) {
    std::size_t n = 0;
    for (const auto* l : {&skills->ListTornado, &skills->ListPunch, &skills->ListSkillLazer,
                          &skills->ListWaterSpell, &skills->ListEFWaterSpell, &skills->ListredZone,
                          &skills->ListMeteorite, &skills->ListEFMeteorite, &skills->ListBumerang})
      n += Held(*l);
    sizes["BossSkills"] = n;
  }
  return sizes;
}

std::string PoolLine(const PoolSizes& sizes) {
  std::string out;
  for (const auto& [name, n] : sizes) out += " " + name + "=" + std::to_string(n);
  return out;
}

// The hero stands past the lane's mouth, where the plaza and its stations end (or is gone).
bool LeftThePlaza() {
  constexpr float kLaneMouthZ = 33;
  auto* hero = PlayerControl::Instance();
  return !hero || hero->isDie || hero->transform().position().z >= kLaneMouthZ;
}

shop::Coins Balances() {
  auto* gc = GameControl::Instance();
  return gc ? shop::Coins{gc->Gold, gc->Gem} : shop::Coins{};
}

// The gold the bot's choices at the stations of a fight moved.
long long StationGold(const std::vector<shop::CoinMove>& moves) {
  long long gold = 0;
  for (const shop::CoinMove& c : moves)
    if (c.phase == shop::Phase::Fight) gold += c.gold;
  return gold;
}

// "won", "lost", or "timeout" when the time limit came first.
const char* Result(const MapReport& r) { return r.won ? "won" : r.timedOut ? "timeout" : "lost"; }

}  // namespace

std::string ReportNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string ReportText(const MapReport& r) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "map %d: %s, %d turns cleared, %s game seconds, %d kills, %lld damage taken, "
                "%lld gold, %lld exp, ",
                r.map, Result(r), r.turns, ReportNumber(r.gameSeconds).c_str(), r.kills,
                r.damageTaken, r.gold, r.exp);
  std::string out = buf;
  if (!r.boss) {
    out += "no boss";
  } else {
    out += "boss " + r.boss->type +
           (r.boss->secondsToKill ? " killed in " + ReportNumber(*r.boss->secondsToKill) + " s"
                                  : std::string(" survived"));
    out += ", damage cast";
    if (r.boss->damageBySkill.empty()) out += " none";
    for (const auto& [skill, damage] : r.boss->damageBySkill)
      out += " " + skill + " " + std::to_string(damage);
  }
  out += ", " + shop::BoughtText(r.bought);
  out += ", allies: dragon kills " + std::to_string(r.allies.dragonKills) + ", eye damage " +
         std::to_string(r.allies.eyeDamage) + ", drone damage " +
         std::to_string(r.allies.droneDamage);
  return out + ", state " + Hex(r.stateHash);
}

std::string ReportJson(const MapReport& r) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "{\"map\":%d,\"result\":\"%s\",\"turns\":%d,\"gameSeconds\":%s,\"kills\":%d,"
                "\"damageTaken\":%lld,\"gold\":%lld,\"exp\":%lld,\"boss\":",
                r.map, Result(r), r.turns, ReportNumber(r.gameSeconds).c_str(), r.kills,
                r.damageTaken, r.gold, r.exp);
  std::string out = buf;
  if (!r.boss) {
    out += "null";
  } else {
    // Type and skill names are enum names: plain letters, nothing to escape.
    out += "{\"type\":\"" + r.boss->type + "\",\"secondsToKill\":" +
           (r.boss->secondsToKill ? ReportNumber(*r.boss->secondsToKill) : std::string("null")) +
           ",\"damageBySkill\":{";
    for (std::size_t i = 0; i < r.boss->damageBySkill.size(); ++i) {
      const auto& [skill, damage] = r.boss->damageBySkill[i];
      out += (i ? ",\"" : "\"") + skill + "\":" + std::to_string(damage);
    }
    out += "}}";
  }
  out += ",\"bought\":" + shop::BoughtJson(r.bought);
  out += ",\"upgrades\":" + shop::UpgradesJson(r.upgrades);
  out += ",\"allies\":{\"dragonKills\":" + std::to_string(r.allies.dragonKills) +
         ",\"eyeDamage\":" + std::to_string(r.allies.eyeDamage) +
         ",\"droneDamage\":" + std::to_string(r.allies.droneDamage) + "}";
  return out + ",\"stateHash\":\"" + Hex(r.stateHash) + "\"}";
}

AutoplayPilot::AutoplayPilot(engine::World& world)
    : world_(world), player_(std::make_unique<ScriptedPlayer>(world, nullptr, nullptr)) {}

AutoplayPilot::~AutoplayPilot() = default;

void AutoplayPilot::BeforeStep() {
  // Every Start has run and the canvas is laid out from the second frame on.
  if (world_.time().frameCount() < 1) return;
  if (!player_->tapping()) {
    const char* home = Active(world_, "Canvas/PanelWin")       ? "Canvas/PanelWin/BtHome"
                       : Active(world_, "Canvas/PanelEndGame") ? "Canvas/PanelEndGame/BtHome"
                                                               : nullptr;
    auto* gc = GameControl::Instance();
    if (gc && gc->isFight) fighting_ = true;
    if (const char* next = TutorialTap(world_)) {
      player_->Tap(next);
    } else if (TutorialRunning()) {
      // The practice fight: the steering walks the hero at the targets.
    } else if (home) {
      player_->ResetSteering();
      player_->Tap(home);
      if (std::exchange(fighting_, false)) ++mapsEnded_;
    } else if (gc && !gc->isFight) {
      player_->Tap("Canvas/PanelButtonMenu/Play");
    }
  }
  player_->Feed();
}

int RunAutoplay(const AutoplayOptions& options) {
  AutoplayOptions opt = options;
  InputTape replay;
  BoughtByFight recordedBought, bought;
  GoldByFight recordedGold, shopGold;
  if (!opt.replayFile.empty() &&
      !ReadTape(opt.replayFile, opt.seed, opt.maps, replay, recordedBought, recordedGold)) {
    std::fprintf(stderr, "cannot read the input record %s\n", opt.replayFile.c_str());
    return 1;
  }
  const std::string savePath = ResolveSavePath(opt.savePath);
  engine::RecordingAudioBackend audio;
  // The calendar stands still for the whole run, so a run across midnight reports the same.
  GameSession session(savePath, &audio, opt.seed, opt.content, std::nullopt, nullptr,
                      SessionClock::FrozenAtStart);
  if (opt.logSaves) session.store().onSave = LogSaveToStderr;
  engine::World& world = session.world();
  auto& events = engine::EventSystem::Of(world);
  events.screenSize = {1920, 1080};
  InputTape record;
  ScriptedPlayer player(world, opt.recordFile.empty() ? nullptr : &record,
                        opt.replayFile.empty() ? nullptr : &replay);
  player.Frame();  // every Start
  events.LayoutCanvases();
  // A replay gives the recorded taps of the shopping itself.
  const bool replaying = !opt.replayFile.empty();
  shop::ShopRunner shopping(world, player, replaying ? shop::ShopPolicy::none : opt.policy);

  // A fresh save starts in the tutorial: it is played before the first map.
  if (TutorialRunning()) {
    TutorialReport t = PlayTutorial(
        world, [&] { player.Frame(); }, [&](const char* path) { player.Tap(path); },
        [&] { return player.tapping(); });
    std::printf("%s\n", (opt.json ? TutorialReportJson(t) : TutorialReportText(t)).c_str());
    std::fflush(stdout);
    if (!t.done) {
      std::fprintf(stderr, "the tutorial did not finish\n");
      return 1;
    }
    events.LayoutCanvases();  // the Play button shows again
  }
  // The shopping policy and its constants, so every choice can be recomputed from the report.
  if (!replaying)
    std::printf("%s\n", (opt.json ? "{\"policy\":" + shop::PolicyJson(opt.policy) + "}"
                                  : shop::PolicyText(opt.policy))
                            .c_str());

  std::ofstream ledger;
  if (!opt.ledgerFile.empty()) {
    ledger.open(opt.ledgerFile, std::ios::trunc);
    if (!ledger) {
      std::fprintf(stderr, "cannot write the ledger %s\n", opt.ledgerFile.c_str());
      return 1;
    }
  }
  // The balances where the next fight's ledger starts: the last fight's end.
  shop::Coins mark = Balances();
  int exitCode = 0;
  PoolSizes peaks;
  // The fights on the map being played, this one included (a win moves on to a first try).
  int attempt = 0, lastMap = -1;
  bool lastWon = false;
  for (int m = 0, wins = 0; opt.campaign ? wins < opt.maps : m < opt.maps; ++m) {
    auto* gc = GameControl::Instance();
    auto* director = AutoAddEnemy::Instance();
    if (!gc || !director) {
      std::fprintf(stderr, "the scene has no game controller or wave director\n");
      return 1;
    }
    MapReport r;
    r.map = director->turnMapEnemy;
    attempt = r.map == lastMap && !lastWon ? attempt + 1 : 1;
    shop::FightLedger book;
    book.map = r.map;
    book.attempt = attempt;
    const double homeStart = world.time().timeAsDouble();
    // The home menu's panels before Play.
    shopping.Begin(shop::Phase::Home);
    // The kill check aims some of its kills into the shopping.
    if (opt.logSaves && shopping.busy()) std::fprintf(stderr, "shop: home map %d\n", r.map);
    for (int i = 0; shopping.busy() && i < kShopFrames; ++i) {
      shopping.Frame();
      player.Frame();
    }
    player.Tap("Canvas/PanelButtonMenu/Play");
    // Until the fight starts (the tap lands in the next two frames).
    // (A replay's tap comes when the recorded shopping at home had ended.)
    for (int i = 0; i < (replaying ? kShopFrames + 10 : 10) && !GameControl::Instance()->isFight;
         ++i)
      player.Frame();
    gc = GameControl::Instance();
    if (!gc->isFight) {
      std::fprintf(stderr, "the fight did not start\n");
      return 1;
    }
    if (opt.logSaves) std::fprintf(stderr, "fight: map %d\n", r.map);
    double start = world.time().timeAsDouble();
    book.homeSeconds = start - homeStart;
    const shop::Coins fightStart = Balances();
    long long gold0 = gc->Gold;
    int exp0 = ExpTotal(*gc);
    KillCounter kills;
    kills.Observe();
    const allies::Tally allies0 = allies::SceneTally();
    int lastHealth = PlayerControl::Instance() ? PlayerControl::Instance()->Health : 0;
    BossWatch bosses(*director);
    StateHash state;
    // The plaza's stations on the way out.
    shopping.Begin(shop::Phase::Fight);
    bool upgradesTaken = false;
    auto takeUpgrades = [&] {
      upgradesTaken = true;
      r.upgrades = shop::ObserveUpgrades(world, attempt);
      book.stationSeconds = world.time().timeAsDouble() - start;
      if (auto* hero = PlayerControl::Instance()) book.maxHealth = hero->MaxHealth;
      std::printf("%s\n", shop::UpgradesText(r.map, r.upgrades).c_str());
    };
    while (true) {
      if (shopping.busy()) shopping.Frame();
      // The state the hero fights with: once the plaza's stations are behind it (a toll bridge
      // in the arena may come after). A replay's runner is idle from the start, so the moment
      // is told by the hero's place alone, as in the recording.
      if (!upgradesTaken && LeftThePlaza()) takeUpgrades();
      player.Frame();
      AddFightState(state, world);
      if (auto* d = AutoAddEnemy::Instance()) bosses.Frame(world, *d);
      kills.Observe();
      if (auto* hero = PlayerControl::Instance()) {
        if (hero->Health < lastHealth) r.damageTaken += lastHealth - hero->Health;
        lastHealth = hero->Health;
      }
      bool won = Active(world, "Canvas/PanelWin");
      bool lost = Active(world, "Canvas/PanelEndGame");
      if (won || lost || world.time().timeAsDouble() - start > kMapTimeLimit) {
        r.won = won;
        r.timedOut = !won && !lost;
        break;
      }
    }
    if (!upgradesTaken) takeUpgrades();
    gc = GameControl::Instance();
    director = AutoAddEnemy::Instance();
    r.gameSeconds = world.time().timeAsDouble() - start;
    r.turns = director->turnRun + (r.won ? 1 : 0);
    // The stations' prices and gifts on the way out are the shopping's, not the fight's.
    const std::vector<shop::CoinMove> moves = shopping.TakeMoves();
    const auto fight = static_cast<std::size_t>(m);
    shopGold.push_back(replaying ? (fight < recordedGold.size() ? recordedGold[fight] : 0)
                                 : StationGold(moves));
    r.gold = gc->Gold - gold0 - shopGold.back();
    r.exp = ExpTotal(*gc) - exp0;
    r.kills = kills.kills();
    const allies::Tally& allies1 = allies::SceneTally();
    r.allies = {allies1.dragonKills - allies0.dragonKills, allies1.eyeDamage - allies0.eyeDamage,
                allies1.droneDamage - allies0.droneDamage};
    r.boss = bosses.Report();
    r.bought = shopping.TakeBought();
    shop::Book(book, moves, mark, fightStart, Balances());
    mark = Balances();
    if (ledger.is_open()) ledger << shop::LedgerJson(book) << std::endl;
    if (replaying && static_cast<std::size_t>(m) < recordedBought.size())
      r.bought = recordedBought[static_cast<std::size_t>(m)];
    bought.push_back(r.bought);
    r.stateHash = state.value();
    lastMap = r.map;
    lastWon = r.won;
    wins += r.won ? 1 : 0;
    std::printf("%s\n", (opt.json ? ReportJson(r) : ReportText(r)).c_str());
    PoolSizes sizes = opt.poolStats ? MeasurePools() : PoolSizes{};
    for (const auto& [name, n] : sizes) peaks[name] = std::max(peaks[name], n);
    std::fflush(stdout);
    // Home, then the next map.
    player.ResetSteering();
    // Given up on time, the fight still runs: its own home button ends it, once the question
    // it asks first is answered.
    const bool leaving = !r.won && !Active(world, "Canvas/PanelEndGame");
    player.Tap(r.won      ? "Canvas/PanelWin/BtHome"
               : !leaving ? "Canvas/PanelEndGame/BtHome"
                          : "Canvas/backHomeBtn");
    for (int i = 0; i < 6; ++i) player.Frame();
    if (leaving) {
      player.Tap("Canvas/ConfirmHome/BtYes");
      for (int i = 0; i < 6; ++i) player.Frame();
    }
    events.LayoutCanvases();
    // Back home after a scene reload: what a fight leaves behind shows in the object count.
    if (opt.poolStats)
      std::printf("pools map=%d objectsAtHome=%zu%s\n", r.map, world.objectCount(),
                  PoolLine(sizes).c_str());
    if (opt.campaign && !r.won && attempt >= kStuckLosses) {
      std::fprintf(stderr, "campaign: stuck at map %d after %d losses\n", r.map, attempt);
      break;
    }
  }
  if (opt.poolStats) std::printf("pool peaks%s\n", PoolLine(peaks).c_str());
  if (!opt.recordFile.empty() &&
      !WriteTape(opt.recordFile, opt.seed, opt.maps, record, bought, shopGold)) {
    std::fprintf(stderr, "cannot write the input record %s\n", opt.recordFile.c_str());
    exitCode = 1;
  }
  world.SendAppQuit();
  world.Step(0);
  return exitCode;
}

}  // namespace grimward
