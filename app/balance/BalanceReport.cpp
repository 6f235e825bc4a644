/*
 * Writes the finished rows and footer in two forms: JSON lines for programs and a table of fixed
 * columns for people. The JSON is put together by hand, so members come in the order written here,
 * with null for a missing value, where the table shows "-". Both forms end with the footer, which
 * names the policy along with its constants when the name is known.
 */
#include "app/balance/BalanceReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/shop/PolicyConstants.h"

namespace grimward::balance {

namespace {

std::string Num(const std::optional<double>& v) { return v ? ReportNumber(*v) : "null"; }
// Goes through the JSON library for the quotes and the escapes, so names can hold quotes or
// backslashes.
std::string Text(const std::string& s) { return nlohmann::json(s).dump(); }

// Keeps the list's own order, which a nlohmann object would sort by key. An amount without a value
// stays in as null, so the list's names all appear.
std::string AmountsJson(const Amounts& list) {
  std::string out = "{";
  for (std::size_t i = 0; i < list.size(); ++i)
    out += (i ? "," : "") + Text(list[i].first) + ":" + Num(list[i].second);
  return out + "}";
}

// The medians come as a whole or not at all, so a missing set is one null rather than an object of
// nulls.
std::string UpgradesJson(const std::optional<UpgradeMedians>& u) {
  if (!u) return "null";
  return "{\"playerLevel\":" + ReportNumber(u->playerLevel) +
         ",\"heroLevel\":" + ReportNumber(u->heroLevel) +
         ",\"masterLevels\":" + ReportNumber(u->masterLevels) +
         ",\"headShot\":" + ReportNumber(u->headShot) + ",\"dps\":" + ReportNumber(u->dps) +
         ",\"ehp\":" + ReportNumber(u->ehp) + ",\"fp\":" + ReportNumber(u->fp) + "}";
}

// A number for the table, with this many decimals; "-" for none.
std::string Cell(const std::optional<double>& v, int decimals = 1) {
  if (!v) return "-";
  char buf[32];
  // The star takes the precision from decimals: 12.34 gives "12.3" with one and "12" with none.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, *v);
  return buf;
}

// The amounts of a list, joined by "/" (the header names them), with the ones given summed.
std::string Slashed(const Amounts& list, const std::vector<std::vector<const char*>>& groups) {
  std::string out;
  // Each group gives one part, the sum of those of its names that have a value. With fight 120,
  // gift 30 and no login, {fight}, {gift, login} gives "120/30"; with no gift either, "120/-". A
  // name in no group is not shown.
  for (const auto& group : groups) {
    std::optional<double> sum;
    for (const char* name : group)
      for (const auto& [n, v] : list)
        if (n == name && v) sum = sum.value_or(0) + *v;
    // Testing out for emptiness finds the first part, since Cell returns at least one character.
    out += (out.empty() ? "" : "/") + Cell(sum, 0);
  }
  return out;
}

// The policy's name and its constants.
std::string PolicyObject(const std::string& name) {
  // An unknown policy still gives an object with a name, so readers find the same kind of member
  // either way.
  if (auto p = shop::PolicyFromName(name)) return shop::PolicyJson(*p);
  return "{\"name\":" + Text(name) + "}";
}

}  // namespace

// One row as one object on one line, without the line break, which ReportJsonLines adds. An empty
// flag becomes null, not an empty text.
std::string RowJson(const MapRow& r) {
  return "{\"map\":" + std::to_string(r.info.map) + ",\"name\":" + Text(r.info.name) +
         ",\"seedsReaching\":" + std::to_string(r.seedsReaching) +
         ",\"winFirstTry\":" + Num(r.winFirstTry) + ",\"winOverall\":" + Num(r.winOverall) +
         ",\"attempts\":{\"median\":" + Num(r.attemptsMedian) +
         ",\"max\":" + std::to_string(r.attemptsMax) + "},\"stuck\":" + std::to_string(r.stuck) +
         ",\"fightSeconds\":{\"median\":" + Num(r.fightMedian) + ",\"p10\":" + Num(r.fightP10) +
         ",\"p90\":" + Num(r.fightP90) + "},\"shoppingSeconds\":" + Num(r.shoppingSeconds) +
         ",\"bossKillSeconds\":" + Num(r.bossKillSeconds) +
         ",\"damageTakenShare\":" + Num(r.damageTakenShare) +
         ",\"gold\":{\"earned\":" + AmountsJson(r.goldEarned) +
         ",\"spent\":" + AmountsJson(r.goldSpent) +
         "},\"gems\":{\"earned\":" + AmountsJson(r.gemsEarned) +
         ",\"spent\":" + AmountsJson(r.gemsSpent) + "},\"upgrades\":" + UpgradesJson(r.upgrades) +
         ",\"dps\":" + Num(r.dps) + ",\"needDps\":" + Num(r.needDps) +
         ",\"flag\":" + (r.flag.empty() ? std::string("null") : Text(r.flag)) + "}";
}

// The member "footer" tells this line apart from the rows, which have none.
std::string FooterJson(const Footer& f) {
  return "{\"footer\":true,\"seeds\":" + std::to_string(f.seeds) +
         ",\"policy\":" + PolicyObject(f.policy) + ",\"contentSha1\":" + Text(f.contentSha1) +
         ",\"wonMap7\":" + ReportNumber(f.wonLastMap) +
         ",\"medianTotalGameSeconds\":" + Num(f.medianTotalGameSeconds) + "}";
}

std::string ReportJsonLines(const std::vector<MapRow>& rows, const Footer& footer) {
  std::string out;
  for (const MapRow& r : rows) out += RowJson(r) + "\n";
  return out + FooterJson(footer) + "\n";
}

std::string ReportTable(const std::vector<MapRow>& rows, const Footer& f) {
  std::string out;
  char buf[512];
  // The widths here and in the row format below must be changed together, or the titles drift from
  // their columns. The columns before the flag take about 250 of the 512 characters; snprintf cuts
  // off what does not fit.
  std::snprintf(buf, sizeof buf,
                "%-3s %-12s %-36s %5s %5s %5s %7s %5s %-22s %6s %6s %6s %-17s %-19s %-17s "
                "%-14s %4s %4s %4s %3s %7s %7s %8s %7s %s\n",
                "map", "name", "levels", "seeds", "win1%", "win%", "att/max", "stuck",
                "fight s med [p10-p90]", "shop s", "boss s", "dmg/HP", "gold+ fight/gift",
                "gold- mst/drg/eye/br", "gems+ sold/mis/wg", "gems- hro/mst/mer", "P", "h", "sumM",
                "HS", "dps", "need", "fp", "ehp", "flag");
  out += buf;
  for (const MapRow& r : rows) {
    std::string att = Cell(r.attemptsMedian) + "/" + std::to_string(r.attemptsMax);
    // Reads like "41.5 [30.0-66.2]". Without a median the whole cell is "-", whatever the
    // percentiles hold.
    std::string fight =
        r.fightMedian ? Cell(r.fightMedian) + " [" + Cell(r.fightP10) + "-" + Cell(r.fightP90) + "]"
                      : "-";
    const auto& u = r.upgrades;
    // Picks one median by member pointer, or gives "-" when the row has no upgrades.
    auto up = [&](double UpgradeMedians::*m, int d) {
      return Cell(u ? std::optional<double>(*u.*m) : std::nullopt, d);
    };
    // The temporary strings behind the c_str() calls live until this whole call ends, so they may
    // be passed here but not kept. The precisions .12 and .36 cut long names and level lists, so
    // they cannot push the later columns aside. The groups given to Slashed follow the order of
    // the titles, such as "mst/drg/eye/br".
    std::snprintf(
        buf, sizeof buf,
        "%-3d %-12.12s %-36.36s %5d %5s %5s %7s %5d %-22s %6s %6s %6s %-17s %-19s %-17s %-14s "
        "%4s %4s %4s %3s %7s %7s %8s %7s %s\n",
        r.info.map, r.info.name.c_str(), r.info.levels.c_str(), r.seedsReaching,
        Cell(r.winFirstTry, 0).c_str(), Cell(r.winOverall, 0).c_str(), att.c_str(), r.stuck,
        fight.c_str(), Cell(r.shoppingSeconds).c_str(), Cell(r.bossKillSeconds).c_str(),
        Cell(r.damageTakenShare, 2).c_str(),
        Slashed(r.goldEarned, {{"fight"}, {"gift", "login"}}).c_str(),
        Slashed(r.goldSpent, {{"master"}, {"dragon"}, {"eye"}, {"bridge"}}).c_str(),
        Slashed(r.gemsEarned, {{"sold"}, {"missions"}, {"wheel", "gift"}}).c_str(),
        Slashed(r.gemsSpent, {{"hero"}, {"master"}, {"merchant"}}).c_str(),
        up(&UpgradeMedians::playerLevel, 0).c_str(), up(&UpgradeMedians::heroLevel, 0).c_str(),
        up(&UpgradeMedians::masterLevels, 0).c_str(), up(&UpgradeMedians::headShot, 0).c_str(),
        Cell(r.dps).c_str(), Cell(r.needDps).c_str(), up(&UpgradeMedians::fp, 0).c_str(),
        up(&UpgradeMedians::ehp, 0).c_str(), r.flag.c_str());
    out += buf;
  }
  // Written without a line break, because the policy's constants may follow on the same line; the
  // return adds it.
  std::snprintf(buf, sizeof buf,
                "%d seeds, policy %s, content %s, won map %d: %s %%, median total game time "
                "%s s",
                f.seeds, f.policy.c_str(), f.contentSha1.c_str(), f.lastMap,
                Cell(f.wonLastMap, 0).c_str(), Cell(f.medianTotalGameSeconds).c_str());
  out += buf;
  // The policy's constants, so its choices can be recomputed.
  if (auto p = shop::PolicyFromName(f.policy)) out += "; " + shop::PolicyText(*p);
  return out + "\n";
}

}  // namespace grimward::balance
