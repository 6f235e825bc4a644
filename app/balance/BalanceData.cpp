/*
 * Turns the two texts of one campaign, report and ledger, into a SeedRun. ReadSeedRun parses both
 * line by line, pairs the n-th fight of the report with the n-th ledger line, and has ReadFight
 * merge each pair into one FightRecord. The pairing rests on order alone, so the counts and the
 * map numbers are compared to catch a mismatch.
 */
#include "app/balance/BalanceData.h"

#include <nlohmann/json.hpp>

namespace grimward::balance {

namespace {

using nlohmann::json;

// Keeps only lines that start with '{', which drops the plain text between the JSON lines. The
// views point into text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.front() == '{') out.push_back(line);
    // Needed for a last line without a line break: npos + 1 is 0, so remove_prefix would remove
    // nothing and the loop would not end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// A missing or null member gives the fallback; one of the wrong type throws, and for a fight's
// members ReadSeedRun turns that into its reason.
template <class T>
T Get(const json& j, const char* key, T fallback = {}) {
  auto it = j.find(key);
  return it != j.end() && !it->is_null() ? it->get<T>() : fallback;
}

// The names already in the account decide what is read: a name the JSON lacks becomes 0, and one
// the account lacks is ignored.
void ReadAccount(const json& j, shop::CoinAccount& a) {
  if (!j.is_object()) return;
  for (auto& [name, v] : a.earned)
    v = Get<long long>(j.value("earned", json::object()), name.c_str());
  for (auto& [name, v] : a.spent)
    v = Get<long long>(j.value("spent", json::object()), name.c_str());
}

FightRecord ReadFight(const json& r, const json& l) {
  FightRecord f;
  f.map = Get<int>(r, "map");
  f.won = Get<std::string>(r, "result") == "won";
  f.gameSeconds = Get<double>(r, "gameSeconds");
  f.damageTaken = Get<long long>(r, "damageTaken");
  const json& boss = r.value("boss", json());
  if (boss.is_object() && boss.contains("secondsToKill") && boss["secondsToKill"].is_number())
    f.bossKillSeconds = boss["secondsToKill"].get<double>();
  const json& u = r.value("upgrades", json::object());
  f.playerLevel = Get<int>(u, "playerLevel");
  f.heroLevel = Get<int>(u, "heroLevel");
  // A level that is not an integer counts as 0 but keeps its place, since the position tells which
  // upgrade it is.
  const json& master = u.value("master", json::array());
  for (std::size_t i = 0; i < master.size(); ++i) {
    int level = master[i].is_number_integer() ? master[i].get<int>() : 0;
    f.masterLevels += level;
    if (i == static_cast<std::size_t>(typeNPCUpgrade::HeadShot)) f.headShot = level;
  }
  f.dps = Get<double>(u, "dps");
  f.ehp = Get<double>(u, "ehp");
  f.fp = Get<double>(u, "fp");
  f.ledger.map = Get<int>(l, "map");
  f.ledger.attempt = Get<int>(l, "attempt", 1);
  f.ledger.homeSeconds = Get<double>(l, "homeSeconds");
  f.ledger.stationSeconds = Get<double>(l, "stationSeconds");
  f.ledger.maxHealth = Get<int>(l, "maxHealth");
  ReadAccount(l.value("gold", json()), f.ledger.gold);
  ReadAccount(l.value("gems", json()), f.ledger.gems);
  return f;
}

}  // namespace

// Adds to out, so it expects a fresh SeedRun, and it leaves the seed to the caller. On false, out
// may hold the fights read so far.
bool ReadSeedRun(std::string_view report, std::string_view ledger, SeedRun& out, std::string& why) {
  std::vector<json> fights, books;
  for (std::string_view line : Lines(report)) {
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return why = "a report line is not JSON", false;
    if (j.contains("tutorial")) out.tutorialSeconds += Get<double>(j, "gameSeconds");
    if (j.contains("map")) fights.push_back(std::move(j));
  }
  for (std::string_view line : Lines(ledger)) {
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return why = "a ledger line is not JSON", false;
    books.push_back(std::move(j));
  }
  // Checked before the loop below, which indexes both lists with one counter.
  if (fights.size() != books.size())
    return why = std::to_string(fights.size()) + " report lines but " +
                 std::to_string(books.size()) + " ledger lines",
           false;
  try {
    for (std::size_t i = 0; i < fights.size(); ++i) {
      out.fights.push_back(ReadFight(fights[i], books[i]));
      if (out.fights.back().map != out.fights.back().ledger.map)
        return why = "fight " + std::to_string(i + 1) + ": the ledger is of another map", false;
    }
  } catch (const json::exception& e) {
    return why = std::string("a member of the wrong type: ") + e.what(), false;
  }
  return true;
}

}  // namespace grimward::balance
