// The shipped balance, pinned: every number a designer tunes in assets/ (units, shots, waves,
// items, heroes, the master's prices, tolls, pets) written out one record a line and compared with
// shipped_balance.txt. A deliberate retune rewrites the pin in the same commit:
//   GRIMWARD_UPDATE_PIN=1 build/dev/tests/content_tests --gtest_filter=ShippedContent.Balance*
// Rule tests never read these numbers: they play on tests/data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/content/ContentFixture.h"

namespace {
using namespace grimward;

// Turns a loaded ContentSet into plain text and compares it with a stored text file. Balance hands
// one stream to Units, Shots, Waves and Progression in a fixed order, and each appends its own
// lines, so a changed value, an added record or a moved one shows as a text difference. Stats
// formats the block that item and hero lines share. The test either rewrites the stored file, when
// the environment asks for it, or compares with it.
std::string Stats(const HeroStats& s) {
  std::ostringstream o;
  // A floating-point field prints with the stream's default six significant digits, so 0.1f reads
  // as 0.1 and the pin stays free of rounding noise.
  o << "damage " << s.Damage << " health " << s.Health << " critDamage " << s.CritDamage
    << " critRate " << s.CritRate << " dodge " << s.Dodge << " recovery " << s.HealthRecovery
    << " resistance " << s.Resistance << " headShot " << s.HeadShoot;
  return o.str();
}

void Units(std::ostream& o, const ContentSet& c) {
  for (const EnemyData& e : c.enemies)
    o << "enemy " << EnumName(e.type) << ": health " << e.healthDefault << " damage "
      << e.damageDefault << " range " << e.rangeAttack << " delay " << e.timeDelayAttack
      << " search " << e.rankCheck << " leash " << e.limitRange << " speed " << e.agent.speed
      << " shot " << e.projectileSpeed << "\n";
  for (const BossData& b : c.bosses) {
    o << "boss " << EnumName(b.type) << ": health " << b.healthDefault << " range " << b.rangeAttack
      << " delay " << b.timeDelayAttack << " speed " << b.agent.speed;
    // Slots go on the boss's own line, each after a bar, and the newline waits until the loop
    // ends, so a boss stays one record however many slots it has.
    for (const BossSlotData& s : b.slots)
      o << " | " << EnumName(s.skill) << " x" << s.count << " damage " << s.damage;
    o << "\n";
  }
}

void Waves(std::ostream& o, const ContentSet& c) {
  for (const MapData& m : c.maps.maps)
    for (std::size_t t = 0; t < m.turns.size(); ++t) {
      const TurnData& turn = m.turns[t];
      // The turn number is the zero-based index, the same one a path such as /maps/0/turns/1 uses.
      o << "map " << m.id << " turn " << t << ": " << turn.timeTurn << " s, total "
        << turn.totalEnemy;
      for (const EnemyGroupData& g : turn.groups)
        o << " | " << g.count << " " << EnumName(g.type) << " L" << g.level;
      if (turn.boss) o << " | boss " << EnumName(turn.boss->type) << " L" << turn.boss->level;
      o << "\n";
    }
}

void Progression(std::ostream& o, const ContentSet& c) {
  for (const ItemData& i : c.items.items)
    o << "item " << i.id << " " << i.name << ": " << Stats(i.stats) << "\n";
  for (const HeroData& h : c.heroes.heroes)
    o << "hero " << h.id << " " << h.name << ": gems " << h.gemUnlock << " maxLevel " << h.maxLevel
      << " " << Stats(h.base) << "\n";
  for (const MasterLineData& l : c.master.lines)
    o << "master " << l.id << " " << EnumName(l.stat) << ": step " << l.step << " max "
      << l.maxLevel << " price " << l.basePrice << " " << EnumName(l.currency) << "\n";
  for (const BridgeData& b : c.scene.bridges)
    o << "bridge " << b.id << ": price " << b.price << "\n";
  // The name comes from the index cast to StationId, so a line is labelled rightly only while the
  // vector keeps the enum's order.
  for (std::size_t i = 0; i < c.stations.stations.size(); ++i)
    o << "station " << EnumName(static_cast<StationId>(i)) << ": level "
      << c.stations.stations[i].levelUnlock << "\n";
  for (const DragonPetData& d : c.dragons.pets)
    o << "dragon " << d.id << " " << d.name << ": level " << d.level << " price " << d.unlockPrice
      << " life " << d.timeLife << "\n";
  for (const EyePetData& e : c.eyes.eyes)
    o << "eye " << e.id << " " << e.name << ": level " << e.level << " energy " << e.lvEnergy
      << " damage " << e.lvDamage << " recovery " << e.lvRecovery << "\n";
}

// The templates' own numbers: shot speeds and turns, search radii, strike areas.
void Shots(std::ostream& o, const ContentSet& c) {
  for (const auto& [id, t] : c.templates) {
    const TemplateParams& p = t.params;
    // These tests ask whether a value is present, not whether it is zero: a speed set to 0 still
    // prints. A template with none of the four gives no line at all, so adding one leaves the pin
    // unchanged.
    if (!p.speedBL && !p.turnSpeed && !p.sizeCheckEnemy && !p.rangeDamage) continue;
    o << "template " << id << ":";
    if (p.speedBL) o << " speed " << *p.speedBL;
    if (p.turnSpeed) o << " turn " << *p.turnSpeed;
    if (p.sizeCheckEnemy) o << " search " << *p.sizeCheckEnemy;
    if (p.rangeDamage) o << " area " << *p.rangeDamage;
    o << "\n";
  }
}

std::string Balance(const ContentSet& c) {
  std::ostringstream o;
  Units(o, c);
  Shots(o, c);
  Waves(o, c);
  Progression(o, c);
  return o.str();
}

TEST(ShippedContent, BalanceMatchesItsPin) {
  ContentLoad load = LoadContent(content_test::ShippedFiles());
  // Content is null when the load fails; stopping here keeps the dereference below valid and
  // prints the loader's problems.
  ASSERT_NE(load.content, nullptr) << content_test::Listing(load.report);
  const std::string pin = GRIMWARD_SOURCE_DIR "/tests/content/shipped_balance.txt";
  const std::string now = Balance(*load.content);
  // An unset variable gives null, which must be ruled out before a string is built from it. Only
  // the exact text 1 rewrites the file; any other value compares as usual.
  if (const char* update = std::getenv("GRIMWARD_UPDATE_PIN");
      update && std::string(update) == "1") {
    // The unnamed stream is flushed and closed at the end of this statement.
    std::ofstream(pin, std::ios::binary) << now;
    // Skipping also leaves the test, so the new text is never compared with itself and reported as
    // a pass.
    GTEST_SKIP() << "pin rewritten: " << pin;
  }
  // A pin that cannot be opened leaves the pinned text empty, and the comparison then fails.
  std::ifstream in(pin, std::ios::binary);
  std::stringstream pinned;
  pinned << in.rdbuf();
  EXPECT_EQ(pinned.str(), now) << "the shipped balance moved from " << pin
                               << " (a deliberate retune? see the top of this test)";
}

}  // namespace
