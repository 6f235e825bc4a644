/*
 * Renders the list of purchases as a JSON array or as a readable sentence, keeping the order in
 * which they were made. Text fields in the JSON pass through one quoting function, so station
 * names or prize kinds cannot break its syntax.
 */
#include "app/shop/ShopReport.h"

#include <cstdio>

namespace grimward::shop {

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    // Where char is signed, bytes of non-ASCII text are negative and would pass for control
    // characters below; as unsigned they are copied unchanged.
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string BoughtJson(const std::vector<ShopChoice>& bought) {
  std::string out = "[";
  for (std::size_t i = 0; i < bought.size(); ++i) {
    const ShopChoice& c = bought[i];
    if (i) out += ",";
    out += "{\"station\":" + Quoted(c.station) + ",\"action\":" + Quoted(c.action) +
           ",\"target\":" + std::to_string(c.target) + ",\"level\":" + std::to_string(c.level) +
           ",\"price\":" + std::to_string(c.price) +
           ",\"coin\":" + (c.coin ? Quoted(std::string(EnumName(*c.coin))) : std::string("null"));
    if (c.prize)
      out += ",\"prize\":{\"kind\":" + Quoted(c.prize->kind) +
             ",\"value\":" + std::to_string(c.prize->value) + "}";
    out += "}";
  }
  return out + "]";
}

std::string BoughtText(const std::vector<ShopChoice>& bought) {
  if (bought.empty()) return "bought none";
  std::string out = "bought";
  for (std::size_t i = 0; i < bought.size(); ++i) {
    const ShopChoice& c = bought[i];
    // A price of 0 reads as "for nothing" even when a coin is set, whereas BoughtJson still writes
    // that coin.
    out += (i ? ", " : " ") + c.station + " " + c.action + " " + std::to_string(c.target) +
           " to level " + std::to_string(c.level) + " for " +
           (c.coin && c.price > 0 ? std::to_string(c.price) + " " + std::string(EnumName(*c.coin))
                                  : std::string("nothing"));
    if (c.prize) out += " won " + std::to_string(c.prize->value) + " " + c.prize->kind;
  }
  return out;
}

}  // namespace grimward::shop
