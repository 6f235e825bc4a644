/*
 * Draws the rows as an SVG, with four panels of 600 by 450 in two rows of two. Each panel function
 * picks its scale, builds a Panel that maps map positions and values to coordinates, draws the
 * frame and then the data, and appends its elements to one string. SVG paints in document order,
 * so what is appended later covers what came before. Values that are missing are left out or count
 * as 0, depending on the panel.
 */
#include "app/balance/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/shop/CoinLedger.h"

namespace grimward::balance {

namespace {

// Four panels must fill the 1200 by 900 view that PlotSvg writes. The margins leave 510 by 350 for
// the data.
constexpr double kPanelW = 600, kPanelH = 450;
constexpr double kLeft = 70, kRight = 20, kTop = 50, kBottom = 50;
// Colours of the bars' parts, by the position of a name in its list.
constexpr const char* kPalette[] = {"#2b6cb0", "#dd6b20", "#38a169", "#805ad5",
                                    "#d69e2e", "#e53e3e", "#319795", "#718096"};

// One decimal for coordinates and axis values alike, which keeps the text short and its form
// fixed.
std::string F(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// 1, 2 or 5 times a power of ten, at least v.
double NiceCeil(double v) {
  // Zero, negative and NaN all give 1, so a panel without data still has a scale above 0 and Y and
  // Stack do not divide by zero.
  if (!(v > 0)) return 1;
  // For 37 the power is 10; 10 and 20 are too small, so the result is 50. For 0.3 it is 0.1, and
  // the result is 0.5.
  double mag = std::pow(10.0, std::floor(std::log10(v)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * mag >= v) return step * mag;
  return 10 * mag;
}

// One panel: its frame, title, value axis from lo to hi and the maps along the bottom.
struct Panel {
  // x0 and y0 are the panel's top left corner in the whole picture. hi must differ from lo, or Y
  // divides by zero.
  double x0, y0, lo, hi;
  std::size_t maps;
  double Left() const { return x0 + kLeft; }
  double Width() const { return kPanelW - kLeft - kRight; }
  double Bottom() const { return y0 + kPanelH - kBottom; }
  double Height() const { return kPanelH - kTop - kBottom; }
  // The middle of a map's slot, moved by offset in slot widths. With 8 maps a slot is 63.75 wide,
  // so map 0 of a left panel sits at 70 + 31.875 = 101.875.
  double X(std::size_t map, double offset = 0) const {
    double slot = Width() / static_cast<double>(std::max<std::size_t>(maps, 1));
    return Left() + slot * (static_cast<double>(map) + 0.5 + offset);
  }
  double Slot() const { return Width() / static_cast<double>(std::max<std::size_t>(maps, 1)); }
  // SVG's y grows downward, so larger values are subtracted from the bottom. On the win panel,
  // from 0 to 100 with its bottom at 400, a value of 50 lands at 400 - 175 = 225.
  double Y(double v) const { return Bottom() - (v - lo) / (hi - lo) * Height(); }
};

void Rect(std::string& out, double x, double y, double w, double h, const char* fill,
          const char* extra = "") {
  // SVG allows no negative height, yet callers draw bars from the base line with one. y 400 with h
  // -175 becomes y 225 with h 175; y must move before h changes sign.
  if (h < 0) y += h, h = -h;
  out += "<rect x=\"" + F(x) + "\" y=\"" + F(y) + "\" width=\"" + F(w) + "\" height=\"" + F(h) +
         "\" fill=\"" + fill + "\"" + extra + "/>\n";
}

void Line(std::string& out, double x1, double y1, double x2, double y2, const char* stroke) {
  out += "<line x1=\"" + F(x1) + "\" y1=\"" + F(y1) + "\" x2=\"" + F(x2) + "\" y2=\"" + F(y2) +
         "\" stroke=\"" + stroke + "\"/>\n";
}

void Label(std::string& out, double x, double y, const std::string& text,
           const char* anchor = "middle", int size = 12) {
  out += "<text x=\"" + F(x) + "\" y=\"" + F(y) + "\" font-size=\"" + std::to_string(size) +
         "\" text-anchor=\"" + anchor + "\">" + text + "</text>\n";
}

// Five grid lines split the scale into quarters. The coins panel turns the values off, as its two
// coins have different scales.
void Frame(std::string& out, const Panel& p, const std::string& title, bool values = true) {
  Label(out, p.x0 + kPanelW / 2, p.y0 + 22, title, "middle", 15);
  for (int i = 0; i <= 4; ++i) {
    double v = p.lo + (p.hi - p.lo) * i / 4;
    Line(out, p.Left(), p.Y(v), p.Left() + p.Width(), p.Y(v), "#e2e8f0");
    if (values) Label(out, p.Left() - 6, p.Y(v) + 4, F(v), "end", 11);
  }
  Line(out, p.Left(), p.Bottom(), p.Left() + p.Width(), p.Bottom(), "#4a5568");
  for (std::size_t m = 0; m < p.maps; ++m)
    Label(out, p.X(m), p.Bottom() + 18, std::to_string(m), "middle", 11);
  Label(out, p.Left() - 6, p.Bottom() + 18, "map", "end", 11);
}

void Legend(std::string& out, double x, double y, const std::vector<std::string>& names,
            const std::vector<const char*>& colours) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    Rect(out, x, y - 9, 10, 10, colours[i]);
    Label(out, x + 14, y, names[i], "start", 11);
    // The text's width is estimated at 7 units a character, for there are no font measures here:
    // "first try" moves the next entry by 22 + 63 = 85. colours needs an entry for each name.
    x += 22 + 7.0 * static_cast<double>(names[i].size());
  }
}

// The member pointer picks the column; rows without a value count as 0, and so does an empty
// table.
double Max(const std::vector<MapRow>& rows, std::optional<double> MapRow::*m) {
  double v = 0;
  for (const MapRow& r : rows) v = std::max(v, (r.*m).value_or(0));
  return v;
}

void WinPanel(std::string& out, const std::vector<MapRow>& rows) {
  Panel p{0, 0, 0, 100, rows.size()};
  Frame(out, p, "win % per map");
  for (std::size_t m = 0; m < rows.size(); ++m) {
    // Two bars of 0.35 slot centred at -0.2 and +0.2 leave a gap of 0.05 slot between them. A
    // missing share is drawn with no height.
    double w = p.Slot() * 0.35;
    Rect(out, p.X(m, -0.2) - w / 2, p.Bottom(), w,
         p.Y(rows[m].winFirstTry.value_or(0)) - p.Bottom(), kPalette[0]);
    Rect(out, p.X(m, 0.2) - w / 2, p.Bottom(), w, p.Y(rows[m].winOverall.value_or(0)) - p.Bottom(),
         "#90cdf4");
  }
  Legend(out, p.Left(), p.y0 + 40, {"first try", "overall"}, {kPalette[0], "#90cdf4"});
}

void SecondsPanel(std::string& out, const std::vector<MapRow>& rows) {
  // One scale has to hold all three series, so the largest of them sets it.
  double hi = NiceCeil(std::max({Max(rows, &MapRow::fightP90), Max(rows, &MapRow::fightMedian),
                                 Max(rows, &MapRow::shoppingSeconds)}));
  Panel p{kPanelW, 0, 0, hi, rows.size()};
  Frame(out, p, "fight seconds per map (median, p10-p90; shopping)");
  for (std::size_t m = 0; m < rows.size(); ++m) {
    const MapRow& r = rows[m];
    double w = p.Slot() * 0.5;
    // The pale shopping bar comes first so that the p10-p90 line and the median's dot are painted
    // over it.
    if (r.shoppingSeconds)
      Rect(out, p.X(m) - w / 2, p.Bottom(), w, p.Y(*r.shoppingSeconds) - p.Bottom(), "#e2e8f0");
    if (r.fightP10 && r.fightP90)
      Line(out, p.X(m), p.Y(*r.fightP10), p.X(m), p.Y(*r.fightP90), kPalette[0]);
    if (r.fightMedian)
      out += "<circle cx=\"" + F(p.X(m)) + "\" cy=\"" + F(p.Y(*r.fightMedian)) +
             "\" r=\"4\" fill=\"" + kPalette[0] + "\"/>\n";
  }
  Legend(out, p.Left(), p.y0 + 40, {"fight", "shopping"}, {kPalette[0], "#e2e8f0"});
}

void Polyline(std::string& out, const Panel& p, const std::vector<MapRow>& rows,
              std::optional<double> MapRow::*m, const char* colour) {
  std::string points;
  // Maps without a value are skipped, so the line runs straight from the map before to the map
  // after.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].*m) points += (points.empty() ? "" : " ") + F(p.X(i)) + "," + F(p.Y(*(rows[i].*m)));
  if (!points.empty())
    out += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"2\"/>\n";
  // The dots show which maps have a value, and keep a lone one visible, as a polyline of one point
  // draws nothing.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].*m)
      out += "<circle cx=\"" + F(p.X(i)) + "\" cy=\"" + F(p.Y(*(rows[i].*m))) +
             "\" r=\"3\" fill=\"" + colour + "\"/>\n";
}

void DpsPanel(std::string& out, const std::vector<MapRow>& rows) {
  // Both curves share a scale, so where the need lies above the bot's dps can be read off
  // directly.
  double hi = NiceCeil(std::max(Max(rows, &MapRow::dps), Max(rows, &MapRow::needDps)));
  Panel p{0, kPanelH, 0, hi, rows.size()};
  Frame(out, p, "dps at the winning start and the dps the win took");
  Polyline(out, p, rows, &MapRow::dps, kPalette[0]);
  Polyline(out, p, rows, &MapRow::needDps, kPalette[5]);
  Legend(out, p.Left(), p.y0 + 40, {"bot dps", "need"}, {kPalette[0], kPalette[5]});
}

void PairLegend(std::string& out, double x, double y, const char* coin,
                const shop::CoinAccount& names) {
  Label(out, x, y, coin, "start", 10);
  x += 34;
  // Pairs the n-th source with the n-th sink, because Stack gives both the same colour; "-" fills
  // in for the shorter list.
  for (std::size_t i = 0; i < std::max(names.earned.size(), names.spent.size()); ++i) {
    std::string text = (i < names.earned.size() ? names.earned[i].first : "-") + "/" +
                       (i < names.spent.size() ? names.spent[i].first : "-");
    Rect(out, x, y - 8, 9, 9, kPalette[i % 8]);
    Label(out, x + 12, y, text, "start", 10);
    x += 18 + 6.0 * static_cast<double>(text.size());
  }
}

double Sum(const Amounts& list) {
  double s = 0;
  for (const auto& [n, v] : list) s += v.value_or(0);
  return s;
}

// Bars stacked from the middle line: earned upward, spent downward, scaled to `top`.
void Stack(std::string& out, const Panel& p, double x, double w, const Amounts& list, double top,
           double sign) {
  double at = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The panel runs from -1 to 1, so half its range is one full scale: 250 of a top of 1000 gives
    // 0.25 upward, or -0.25 when spent.
    double v = list[i].second.value_or(0) / top * (p.hi - p.lo) / 2 * sign;
    // Skipping an empty part leaves i counting on, so the later parts keep the colours the legend
    // names.
    if (v == 0) continue;
    Rect(out, x - w / 2, p.Y(at), w, p.Y(at + v) - p.Y(at), kPalette[i % 8],
         sign < 0 ? " fill-opacity=\"0.5\"" : "");
    at += v;
  }
}

void CoinsPanel(std::string& out, const std::vector<MapRow>& rows) {
  double gold = 0, gems = 0;
  for (const MapRow& r : rows) {
    // The larger of a map's two sums sets the scale, so neither its earned nor its spent stack
    // leaves its half of the panel.
    gold = std::max({gold, Sum(r.goldEarned), Sum(r.goldSpent)});
    gems = std::max({gems, Sum(r.gemsEarned), Sum(r.gemsSpent)});
  }
  gold = NiceCeil(gold);
  gems = NiceCeil(gems);
  Panel p{kPanelW, kPanelH, -1, 1, rows.size()};
  Frame(out, p, "gold (left) and gems (right): earned up, spent down", false);
  Label(out, p.x0 + kPanelW - kRight, p.Bottom() + 38,
        "top of the scale: " + F(gold) + " gold, " + F(gems) + " gems", "end", 10);
  Line(out, p.Left(), p.Y(0), p.Left() + p.Width(), p.Y(0), "#4a5568");
  for (std::size_t m = 0; m < rows.size(); ++m) {
    double w = p.Slot() * 0.35;
    Stack(out, p, p.X(m, -0.2), w, rows[m].goldEarned, gold, 1);
    Stack(out, p, p.X(m, -0.2), w, rows[m].goldSpent, gold, -1);
    Stack(out, p, p.X(m, 0.2), w, rows[m].gemsEarned, gems, 1);
    Stack(out, p, p.X(m, 0.2), w, rows[m].gemsSpent, gems, -1);
  }
  // The swatches name the parts in the ledger's order: a colour is the n-th source above the
  // line and, paler, the n-th sink below it.
  PairLegend(out, p.Left(), p.y0 + 38, "gold", shop::GoldAccount());
  PairLegend(out, p.Left(), p.y0 + 50, "gems", shop::GemAccount());
}

}  // namespace

std::string PlotSvg(const std::vector<MapRow>& rows, const Footer& footer) {
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1200 900\" width=\"1200\" "
      "height=\"900\" font-family=\"DejaVu Sans\">\n";
  // The white ground has to come first, or it would cover the panels.
  Rect(out, 0, 0, 1200, 900, "#ffffff");
  WinPanel(out, rows);
  SecondsPanel(out, rows);
  DpsPanel(out, rows);
  CoinsPanel(out, rows);
  Label(out, 600, 895,
        std::to_string(footer.seeds) + " seeds, policy " + footer.policy + ", content " +
            footer.contentSha1.substr(0, 12),
        "middle", 10);
  return out + "</svg>\n";
}

}  // namespace grimward::balance
