/*
 * Checks the options, fills a plan for RunCampaigns, reads each campaign's output into a SeedRun
 * and turns the runs into a report on stdout and, if asked for, a plot. The options are checked
 * before the campaigns, so a bad one costs no playing time. The first failed seed ends the command
 * without a report, with the reason on stderr.
 */
#include "app/balance/BalanceCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/balance/BalanceData.h"
#include "app/balance/BalancePlot.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/CampaignRun.h"
#include "app/balance/ContentHash.h"
#include "app/shop/ShopState.h"
#include "content/data/ContentLoader.h"

namespace grimward::balance {

namespace {

namespace fs = std::filesystem;

int Fail(const std::string& message) {
  std::fprintf(stderr, "balance: %s\n", message.c_str());
  return 1;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  // mkdtemp rewrites the six X's in place, so it needs a writable buffer. path_ is set only once
  // the folder exists; empty, it tells RunBalance that making it failed.
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "grimward-balance-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  // The error code overload keeps a failed removal from throwing out of the destructor.
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder while the first object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Linux's link to the running executable; an error gives an empty text, which RunBalance refuses.
std::string ThisProgram() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string LastLines(const std::string& text, int lines) {
  std::size_t at = text.size();
  for (int n = 0; n <= lines && at > 0; ++n) {
    std::size_t nl = text.rfind('\n', at - 1);
    if (nl == std::string::npos) return text;
    if (n < lines) at = nl;
  }
  return text.substr(at);
}

// Flushing before the check brings out write errors that buffering would hide; a file that did not
// open fails here too.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

// A text without a dash is one seed, used for both ends. Otherwise it splits at the first dash, so
// "1-2-3" fails on its second part, "2-3".
bool ParseSeeds(const std::string& text, std::uint32_t& first, std::uint32_t& last) {
  auto number = [](const std::string& s, std::uint32_t& out) {
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos)
      return false;
    // At most ten digits reach stoull, so it cannot overflow, and signs or blanks it would accept
    // are already refused. 4294967295 passes the next test, 4294967296 does not.
    unsigned long long v = std::stoull(s);
    if (v < 1 || v > 0xffffffffULL) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
  };
  auto dash = text.find('-');
  if (dash == std::string::npos) return number(text, first) && number(text, last);
  // The order is tested before the unsigned subtraction, which would wrap otherwise. 1-10000
  // differs by 9999 and passes; 1-10001 does not.
  return number(text.substr(0, dash), first) && number(text.substr(dash + 1), last) &&
         first <= last && last - first < 10000;
}

int RunBalance(const BalanceOptions& o) {
  std::uint32_t first = 0, last = 0;
  if (!ParseSeeds(o.seeds, first, last))
    return Fail(
        "--seeds: expected A-B with 1 <= A <= B (at most 10000 seeds), or one seed, got \"" +
        o.seeds + "\"");
  if (!shop::PolicyFromName(o.policy)) return Fail("--policy: no policy \"" + o.policy + "\"");
  // Found out now rather than after the campaigns.
  if (!o.plot.empty() && !WriteFile(o.plot, "")) return Fail("--plot: cannot write " + o.plot);
  const std::string folder = o.content.empty() ? ShippedAssetsDir() : o.content;
  ContentLoad load = LoadContentDir(folder);
  if (!load.report.ok()) {
    std::fputs(load.report.Text().c_str(), stderr);
    return Fail("--content: " + std::to_string(load.report.errors()) +
                " errors in the content at " + folder);
  }
  const int available = static_cast<int>(load.content->maps.maps.size());
  if (o.maps < 1 || o.maps > available)
    return Fail("--maps: the content at " + folder + " has " + std::to_string(available) +
                " maps; expected 1 to " + std::to_string(available) + ", got " +
                std::to_string(o.maps));
  CampaignPlan plan;
  plan.program = ThisProgram();
  if (plan.program.empty()) return Fail("cannot tell where this program is (/proc/self/exe)");
  // Lives to the end of RunBalance, so each later return removes the folder, after the campaigns'
  // output has been read.
  TempFolder temp;
  if (temp.path().empty()) return Fail("cannot make a temporary folder");
  plan.folder = temp.path();
  // Ends by comparing after the push: with last at 4294967295, a condition of s <= last would hold
  // forever, since s wraps to 0.
  for (std::uint32_t s = first;; ++s) {
    plan.seeds.push_back(s);
    if (s == last) break;
  }
  plan.maps = o.maps;
  plan.policy = o.policy;
  plan.content = fs::absolute(folder).string();
  // hardware_concurrency may return 0 when it cannot tell, hence the lower bound of one job.
  plan.jobs =
      o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const auto started = std::chrono::steady_clock::now();
  std::vector<CampaignOutput> outputs = RunCampaigns(plan);
  std::vector<SeedRun> runs;
  long peak = 0;
  int fights = 0;
  for (const CampaignOutput& out : outputs) {
    // Tested before ok, so an interrupt gives exit code 130 rather than a failed seed's 1.
    if (out.failure == "interrupted") {
      Fail("interrupted");
      return 130;
    }
    if (!out.ok)
      return Fail("seed " + std::to_string(out.seed) + " failed (" + out.failure +
                  "); its last lines:\n" + LastLines(out.errors, 8));
    SeedRun run;
    run.seed = out.seed;
    std::string why;
    if (!ReadSeedRun(out.report, out.ledger, run, why))
      return Fail("seed " + std::to_string(out.seed) + ": " + why);
    fights += static_cast<int>(run.fights.size());
    peak = std::max(peak, out.peakKilobytes);
    runs.push_back(std::move(run));
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::vector<MapRow> rows = BuildRows(MapInfos(*load.content, o.maps), runs);
  Footer footer = BuildFooter(runs, o.maps, o.policy, ContentSha1(folder));
  // stdout carries the report alone, as the timing line goes to stderr; any report name but "json"
  // gives the table.
  std::fputs(
      (o.report == "json" ? ReportJsonLines(rows, footer) : ReportTable(rows, footer)).c_str(),
      stdout);
  std::fflush(stdout);
  std::fprintf(stderr,
               "balance: %zu seeds, %d fights in %.1f s of wall time with %d jobs; peak memory of "
               "one process %.1f MB\n",
               runs.size(), fights, wall, plan.jobs, static_cast<double>(peak) / 1024.0);
  if (!o.plot.empty() && !WriteFile(o.plot, PlotSvg(rows, footer)))
    return Fail("--plot: cannot write " + o.plot);
  return 0;
}

}  // namespace grimward::balance
