// The balance command's figures: seeds ranges, quantiles, one row per map from the campaigns
// of every seed (wins at the first try and overall, attempts, stuck seeds, the fight's seconds
// without its shopping, the ledger's medians per seed, the dps the win took), the HARD and EASY
// flags, and the report's members in their order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/balance/BalanceCommand.h"
#include "app/balance/BalanceData.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceTable.h"

namespace {
using namespace grimward::balance;

// Whole texts only: a leading space, a missing end or a third part refuses the lot. Seeds start at
// 1, a range runs upwards, and 10000 seeds is accepted while 10001 is not. The limit is on the
// length of the range, not on the seed's value, so the largest 32-bit number passes alone and one
// more is refused rather than wrapped.
TEST(BalanceSeeds, ParsesARangeOrOneSeedAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    // Compared only for accepted texts; the zeros on the refused rows are fillers.
    std::uint32_t first, last;
  } cases[] = {
      {"1-20", true, 1, 20},       {"7", true, 7, 7},
      {"3-3", true, 3, 3},         {"4294967295", true, 4294967295u, 4294967295u},
      {"5-2", false, 0, 0},        {"0-3", false, 0, 0},
      {"a-b", false, 0, 0},        {"1-", false, 0, 0},
      {"-3", false, 0, 0},         {"1-10001", false, 0, 0},
      {"1-10000", true, 1, 10000}, {"4294967296", false, 0, 0},
      {" 1-2", false, 0, 0},       {"", false, 0, 0},
      {"1-2-3", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::uint32_t a = 0, b = 0;
    EXPECT_EQ(ParseSeeds(c.text, a, b), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::make_pair(a, b), std::make_pair(c.first, c.last)) << c.text;
    }
  }
}

// The position in the sorted values is q * (n - 1), and a fraction mixes the two neighbours. For 1
// 2 3 4 at 0.5 that is 1.5, halfway between 2 and 3, so 2.5.
TEST(BalanceQuantile, InterpolatesBetweenTheClosestRanks) {
  // No values give an empty optional, not 0, so a missing figure can't pass for a measured one.
  EXPECT_FALSE(Quantile({}, 0.5));
  EXPECT_DOUBLE_EQ(*Quantile({5}, 0.1), 5);
  EXPECT_DOUBLE_EQ(*Quantile({4, 1, 3, 2}, 0.5), 2.5);  // unsorted input
  // Eleven values put 0.1 and 0.9 on the whole positions 1 and 9, so the answers are values of the
  // list itself; the falling order fails a quantile that forgets to sort.
  std::vector<double> eleven{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_DOUBLE_EQ(*Quantile(eleven, 0.1), 2);
  EXPECT_DOUBLE_EQ(*Quantile(eleven, 0.9), 10);
  // Position 0.9 between 0 and 10 gives 9, where picking the nearest rank would give 10.
  EXPECT_DOUBLE_EQ(*Quantile({0, 10}, 0.9), 9);
}

// A fight: its map, outcome, seconds from Play (and those at the stations), damage taken of
// the hero's 1000, dps at its start, and the gold its kills paid.
FightRecord Fight(int map, bool won, double seconds, double stations, long long damage = 100,
                  double dps = 100, long long killGold = 50) {
  FightRecord f;
  f.map = map;
  f.won = won;
  f.gameSeconds = seconds;
  f.ledger.map = map;
  f.ledger.stationSeconds = stations;
  // The same 10 seconds at home in each fight; the shopping and the total game seconds asserted
  // below count them, the fight's own seconds do not.
  f.ledger.homeSeconds = 10;
  // The divisor of the damage share: the default 100 damage makes 0.1.
  f.ledger.maxHealth = 1000;
  f.damageTaken = damage;
  f.dps = dps;
  f.fp = dps * 30;
  f.masterLevels = 4;
  f.headShot = 1;
  f.ledger.gold.Earned("fight") = killGold;
  // Booked per fight, lost ones too, so a seed's sum on a map is 200 times its tries there.
  f.ledger.gold.Spent("master") = 200;
  // Only a won fight has a boss time; a lost one keeps the optional empty and stays out of the
  // median.
  if (won) f.bossKillSeconds = seconds / 4;
  return f;
}

// Three seeds over two maps: A wins map 0 and map 1 at the third try; B wins map 0 and is
// stuck after five losses on map 1; C wins map 0 at the second try and map 1 at once.
std::vector<SeedRun> Campaigns() {
  // The seed, the tutorial's seconds, then the fights in the order they were played; the first
  // fight on a map is the one that counts as its first try.
  SeedRun a{1,
            20,
            {Fight(0, true, 100, 20), Fight(1, false, 50, 10), Fight(1, false, 60, 10),
             Fight(1, true, 210, 10, 300, 120)}};
  SeedRun b{2, 20, {Fight(0, true, 120, 20)}};
  for (int i = 0; i < 5; ++i) b.fights.push_back(Fight(1, false, 40, 10));
  SeedRun c{3,
            20,
            {Fight(0, false, 30, 20), Fight(0, true, 80, 20, 100, 100, 70),
             Fight(1, true, 110, 10, 500, 160)}};
  return {a, b, c};
}

// The last number is what needDps divides by the median fight seconds: 1000 / 80 = 12.5 on map 0.
std::vector<MapInfo> Maps() { return {{0, "Yard", "0", 1000}, {1, "Lane", "1", 2000}}; }

TEST(BalanceRows, CountTriesWinsAttemptsAndStuckSeedsPerMap) {
  std::vector<MapRow> rows = BuildRows(Maps(), Campaigns());
  ASSERT_EQ(rows.size(), 2u);
  const MapRow& m0 = rows[0];
  EXPECT_EQ(m0.seedsReaching, 3);
  // Counted over seeds, not fights: A and B won map 0 at their first try, C did not.
  EXPECT_NEAR(*m0.winFirstTry, 200.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(*m0.winOverall, 75);  // 3 wins in 4 fights
  EXPECT_DOUBLE_EQ(*m0.attemptsMedian, 1);
  EXPECT_EQ(m0.attemptsMax, 2);
  EXPECT_EQ(m0.stuck, 0);
  const MapRow& m1 = rows[1];
  EXPECT_EQ(m1.seedsReaching, 3);
  EXPECT_NEAR(*m1.winFirstTry, 100.0 / 3, 1e-9);
  // Counted over fights: 3 + 5 + 1 tries on map 1, two of them won.
  EXPECT_NEAR(*m1.winOverall, 200.0 / 9, 1e-9);
  EXPECT_DOUBLE_EQ(*m1.attemptsMedian, 3);  // 3, 5 and 1
  EXPECT_EQ(m1.attemptsMax, 5);
  EXPECT_EQ(m1.stuck, 1);
  // The 22 % of fights won is under the 50 % line, and a median of 3 tries is enough for the flag
  // by itself.
  EXPECT_EQ(m1.flag, "HARD");
}

TEST(BalanceRows, WonFightsGiveTheSecondsDpsAndNeedTheLedgerItsMediansPerSeed) {
  std::vector<MapRow> rows = BuildRows(Maps(), Campaigns());
  const MapRow& m0 = rows[0];
  // Won fights without their station seconds: 80, 100 and 60.
  EXPECT_DOUBLE_EQ(*m0.fightMedian, 80);
  // Of 60, 80 and 100 the 0.1 quantile sits at position 0.2, so 60 + 0.2 * 20 = 64; the 0.9
  // quantile mirrors it at 96.
  EXPECT_DOUBLE_EQ(*m0.fightP10, 64);
  EXPECT_DOUBLE_EQ(*m0.fightP90, 96);
  EXPECT_DOUBLE_EQ(*m0.shoppingSeconds, 30);  // 10 at home and 20 at the stations
  EXPECT_DOUBLE_EQ(*m0.bossKillSeconds, 25);  // of 100, 120 and 80 s
  EXPECT_DOUBLE_EQ(*m0.damageTakenShare, 0.1);
  EXPECT_DOUBLE_EQ(*m0.needDps, 1000.0 / 80);
  // Kill gold per seed on map 0: 50, 50 and 50 + 70 (two fights).
  EXPECT_EQ(m0.goldEarned.front().first, "fight");
  EXPECT_DOUBLE_EQ(*m0.goldEarned.front().second, 50);
  EXPECT_DOUBLE_EQ(*m0.goldSpent.front().second, 200);  // master: 200, 200, 400
  const MapRow& m1 = rows[1];
  // Seed B never won map 1, so it adds nothing to the figures of won fights, here and in the two
  // below.
  EXPECT_DOUBLE_EQ(*m1.fightMedian, 150);  // 200 and 100
  EXPECT_DOUBLE_EQ(*m1.dps, 140);          // 120 and 160 at the winning starts
  // 300 and 500 damage of 1000 health are 0.3 and 0.5, with 0.4 between them.
  EXPECT_DOUBLE_EQ(*m1.damageTakenShare, 0.4);
  // Unlike the fight figures, the ledger's medians take in lost fights and stuck seeds: B's five
  // losses make the 1000.
  EXPECT_DOUBLE_EQ(*m1.goldSpent.front().second, 600);  // master: 600, 1000, 200
}

// Every optional stays empty and the flag blank, so a map out of reach is not taken for a hard or
// an easy one.
TEST(BalanceRows, AMapNoSeedReachedHasNoFigures) {
  std::vector<MapInfo> maps = Maps();
  maps.push_back({2, "Far", "2", 3000});
  std::vector<MapRow> rows = BuildRows(maps, Campaigns());
  const MapRow& far = rows[2];
  EXPECT_EQ(far.seedsReaching, 0);
  EXPECT_FALSE(far.winFirstTry || far.winOverall || far.fightMedian || far.dps || far.needDps);
  EXPECT_EQ(far.flag, "");
  const std::string json = RowJson(far);
  // JSON has no NaN; a figure without a value has to be written as null or the line would not
  // parse.
  EXPECT_EQ(json.find("nan"), std::string::npos) << json;
  EXPECT_NE(json.find("\"winFirstTry\":null"), std::string::npos) << json;
}

// The rows sit on both sides of each limit. Fewer than 50 % of fights won is HARD and exactly 50
// is not; a median of 3 tries is HARD and 2.5 is not. EASY takes both 95 % at the first try and a
// dps above three times the need: 301 against 100 passes, 300 does not.
TEST(BalanceFlags, HardAndEasyAsDefined) {
  struct Case {
    double first, overall, attempts, dps, need;
    const char* flag;
  } cases[] = {
      {80, 70, 1, 100, 50, ""},         {80, 49.9, 1, 100, 50, "HARD"},
      {80, 50, 1, 100, 50, ""},         {40, 60, 3, 100, 50, "HARD"},
      {40, 60, 2.5, 100, 50, ""},       {95, 95, 1, 301, 100, "EASY"},
      {95, 95, 1, 300, 100, ""},        {94.9, 95, 1, 400, 100, ""},
      {100, 100, 1, 1000, 100, "EASY"},
  };
  for (const Case& c : cases) {
    // The row is filled by hand, since Flag judges a finished row and needs no campaigns behind
    // it.
    MapRow r;
    r.seedsReaching = 10;
    r.winFirstTry = c.first;
    r.winOverall = c.overall;
    r.attemptsMedian = c.attempts;
    r.dps = c.dps;
    r.needDps = c.need;
    EXPECT_EQ(Flag(r), c.flag) << c.first << " " << c.overall << " " << c.attempts << " " << c.dps;
  }
}

std::vector<std::string> Keys(const std::string& json) {
  std::vector<std::string> keys;
  // ordered_json keeps the members as written, where plain json would sort them by name and hide a
  // change of order. The parsed value needs its own variable because items() only refers to it.
  const auto parsed = nlohmann::ordered_json::parse(json);
  for (const auto& [k, v] : parsed.items()) keys.push_back(k);
  return keys;
}

TEST(BalanceReport, JsonObjectsCarryTheMembersInOrder) {
  std::vector<MapRow> rows = BuildRows(Maps(), Campaigns());
  Footer footer = BuildFooter(Campaigns(), 2, "basic", "abc");
  EXPECT_EQ(Keys(RowJson(rows[0])),
            (std::vector<std::string>{"map", "name", "seedsReaching", "winFirstTry", "winOverall",
                                      "attempts", "stuck", "fightSeconds", "shoppingSeconds",
                                      "bossKillSeconds", "damageTakenShare", "gold", "gems",
                                      "upgrades", "dps", "needDps", "flag"}));
  auto row = nlohmann::ordered_json::parse(RowJson(rows[1]));
  EXPECT_EQ(row["flag"], "HARD");
  // Keys takes text, so a nested object is dumped back to text first.
  EXPECT_EQ(Keys(row["attempts"].dump()), (std::vector<std::string>{"median", "max"}));
  EXPECT_EQ(Keys(row["fightSeconds"].dump()), (std::vector<std::string>{"median", "p10", "p90"}));
  EXPECT_EQ(Keys(row["gold"].dump()), (std::vector<std::string>{"earned", "spent"}));
  // The fights here spend no gems, yet each name is listed, so a reader can count on finding them.
  EXPECT_EQ(Keys(row["gems"]["spent"].dump()),
            (std::vector<std::string>{"hero", "master", "merchant", "other"}));
  EXPECT_EQ(Keys(FooterJson(footer)),
            (std::vector<std::string>{"footer", "seeds", "policy", "contentSha1", "wonMap7",
                                      "medianTotalGameSeconds"}));
  // Seeds A and C won the last map, B is stuck on it. Total game seconds per seed: the
  // tutorial's 20 and, per fight, 10 at home and its seconds from Play: 480, 400 and 270.
  auto f = nlohmann::json::parse(FooterJson(footer));
  // The member keeps this name whatever the number of maps; with two maps it holds the share of
  // seeds that won map 1, two of three.
  EXPECT_NEAR(f["wonMap7"].get<double>(), 200.0 / 3, 1e-3);
  EXPECT_EQ(f["seeds"], 3);
  EXPECT_DOUBLE_EQ(f["medianTotalGameSeconds"].get<double>(), 400);
  // The policy with the constants its choices follow.
  EXPECT_EQ(f["policy"]["name"], "basic");
  EXPECT_DOUBLE_EQ(f["policy"]["fightSeconds"].get<double>(), 180);
  EXPECT_DOUBLE_EQ(f["policy"]["healBelow"].get<double>(), 0.4);
  // The map's name is escaped.
  rows[0].info.name = "Lane \"two\"";
  // An unescaped quote would end the string early and the parse would throw.
  EXPECT_EQ(nlohmann::json::parse(RowJson(rows[0]))["name"], "Lane \"two\"");
}

TEST(BalanceReport, TableHasAHeaderARowPerMapAndTheFooter) {
  std::vector<MapRow> rows = BuildRows(Maps(), Campaigns());
  const std::string table = ReportTable(rows, BuildFooter(Campaigns(), 2, "basic", "abc"));
  std::vector<std::string> lines;
  // Only text closed by a newline becomes a line, so the footer has to end in one to be counted
  // below.
  for (std::size_t at = 0, nl; (nl = table.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(table.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 4u) << table;
  // rfind from position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(lines[0].rfind("map ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("0   Yard ", 0), 0u) << lines[1];
  EXPECT_NE(lines[2].find("HARD"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3].rfind("3 seeds, policy basic, content abc, won map 1: 67 %", 0), 0u)
      << lines[3];
  EXPECT_NE(lines[3].find("; policy basic: headShotCap 50, "), std::string::npos) << lines[3];
}

// The report and the ledger are matched line by line: the nth fight of one belongs to the nth line
// of the other, and the maps must agree.
TEST(BalanceData, ReadsTheReportAndTheLedgerOfACampaign) {
  // The tutorial's line gives only its seconds and is no fight; the plain "upgrades" line between
  // the JSON ones is passed over.
  const std::string report =
      "{\"tutorial\":\"done\",\"gameSeconds\":19.9,\"kills\":3}\n"
      "upgrades map=0 attempt=1 P=0 hero=Warden/h1\n"
      "{\"map\":0,\"result\":\"lost\",\"turns\":1,\"gameSeconds\":50,\"kills\":2,"
      "\"damageTaken\":750,\"gold\":10,\"exp\":5,\"boss\":null,\"bought\":[],\"upgrades\":{"
      "\"attempt\":1,\"playerLevel\":0,\"heroLevel\":1,\"master\":[3,2,0,0,0,0,0,1],"
      "\"dps\":100.5,\"ehp\":800,\"fp\":2842.5},\"allies\":{},\"stateHash\":\"00\"}\n"
      "{\"map\":0,\"result\":\"won\",\"turns\":3,\"gameSeconds\":120,\"kills\":13,"
      "\"damageTaken\":300,\"gold\":95,\"exp\":65,\"boss\":{\"type\":\"BossScorpion\","
      "\"secondsToKill\":33.5,\"damageBySkill\":{}},\"bought\":[],\"upgrades\":{\"attempt\":2,"
      "\"playerLevel\":1,\"heroLevel\":2,\"master\":[4,2,0,0,0,0,0,2],\"dps\":110,\"ehp\":900,"
      "\"fp\":3300},\"allies\":{},\"stateHash\":\"01\"}\n";
  const std::string ledger =
      "{\"map\":0,\"attempt\":1,\"homeSeconds\":12,\"stationSeconds\":30,\"maxHealth\":750,"
      "\"gold\":{\"earned\":{\"fight\":10},\"spent\":{}},\"gems\":{\"earned\":{},\"spent\":{}}}\n"
      "{\"map\":0,\"attempt\":2,\"homeSeconds\":2,\"stationSeconds\":20,\"maxHealth\":800,"
      "\"gold\":{\"earned\":{\"fight\":95,\"gift\":2000},\"spent\":{\"master\":500}},"
      "\"gems\":{\"earned\":{\"sold\":40},\"spent\":{}}}\n";
  SeedRun run;
  std::string why;
  ASSERT_TRUE(ReadSeedRun(report, ledger, run, why)) << why;
  EXPECT_DOUBLE_EQ(run.tutorialSeconds, 19.9);
  ASSERT_EQ(run.fights.size(), 2u);
  FightRecord& won = run.fights[1];
  EXPECT_TRUE(won.won);
  EXPECT_FALSE(run.fights[0].won);
  EXPECT_DOUBLE_EQ(won.gameSeconds, 120);
  EXPECT_EQ(won.damageTaken, 300);
  EXPECT_DOUBLE_EQ(*won.bossKillSeconds, 33.5);
  // A null boss in the report leaves the time empty.
  EXPECT_FALSE(run.fights[0].bossKillSeconds);
  EXPECT_EQ(won.playerLevel, 1);
  EXPECT_EQ(won.heroLevel, 2);
  // The sum of the master array, 4 + 2 + 2; the head shot level is its last entry.
  EXPECT_EQ(won.masterLevels, 8);
  EXPECT_EQ(won.headShot, 2);
  EXPECT_DOUBLE_EQ(won.dps, 110);
  EXPECT_DOUBLE_EQ(won.ledger.stationSeconds, 20);
  // Taken from the ledger's line; the report's 900 is ehp, another figure.
  EXPECT_EQ(won.ledger.maxHealth, 800);
  EXPECT_EQ(won.ledger.gold.Earned("gift"), 2000);
  EXPECT_EQ(won.ledger.gold.Spent("master"), 500);
  EXPECT_EQ(won.ledger.gems.Earned("sold"), 40);

  SeedRun bad;
  // The ledger is cut after its first line, leaving one line for two fights.
  EXPECT_FALSE(ReadSeedRun(report, ledger.substr(0, ledger.find('\n') + 1), bad, why));
  EXPECT_NE(why.find("2 report lines but 1 ledger lines"), std::string::npos) << why;
  std::string otherMap = ledger;
  // rfind reaches the last map member, so only the second pair disagrees while the line counts
  // still match.
  otherMap.replace(otherMap.rfind("\"map\":0"), 7, "\"map\":1");
  EXPECT_FALSE(ReadSeedRun(report, otherMap, bad, why));
  // A line that opens like JSON but does not parse fails the whole read instead of being skipped
  // like the "upgrades" text.
  EXPECT_FALSE(ReadSeedRun(report + "{not json\n", ledger, bad, why));
}

}  // namespace
