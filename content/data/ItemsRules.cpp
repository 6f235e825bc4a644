// The rules of items.json.
#include "content/SpriteNames.h"
#include "content/data/LoadContext.h"

#include <algorithm>
#include <set>

namespace grimward {

using namespace json_read;

void LoadItems(LoadContext& ctx) {
  FileReader r(ctx.report, "items.json");
  ItemsFile f;
  if (!ctx.Open("items.json", r, f)) return;
  ItemsData& d = f.items;
  if (d.items.empty()) r.Error("/items", "needs >= 1 item (boss drops draw from the list)");
  const Path itemsRoot("/items");
  for (std::size_t i = 0; i < d.items.size(); ++i) {
    const ItemData& it = d.items[i];
    const Path p = itemsRoot.Index(i);
    // The ids in newPlayer.equipped are used below as indexes into this list, which works only
    // while id and index agree.
    if (it.id != static_cast<int>(i))
      r.Error(p + "/id", "must equal its index " + std::to_string(i));
    if (it.name.empty()) r.Error(p + "/name", "needs a name");
    // An empty icon gets its own message and skips the sprite lookup, so it is reported once.
    if (it.icon.empty())
      r.Error(p + "/icon", "needs an icon");
    else if (SpriteFor(it.icon) == SpriteIcon::None)
      r.Error(p + "/icon", "\"" + it.icon + "\" shows no picture of the sprite set");
    // The two tests together tie the gun to the slot: a Gun item must have one and an item of
    // another slot must not.
    if (it.slot == typeItem::Gun && !it.gun)
      r.Error(p + "/gun", "a Gun item names the gun it gives (one of: " +
                              JoinNames(EnumNames<typeGun>::names) + ")");
    if (it.slot != typeItem::Gun && it.gun) r.Error(p + "/gun", "only Gun items give a gun");
    const HeroStats& st = it.stats;
    // The order must follow typeItemProperties, because the loop below turns the index into that
    // enum to name the stat. A new stat also needs the 8 there raised.
    const int values[] = {st.Damage, st.Health,         st.CritDamage, st.CritRate,
                          st.Dodge,  st.HealthRecovery, st.Resistance, st.HeadShoot};
    if (std::all_of(std::begin(values), std::end(values), [](int v) { return v == 0; }))
      r.Warn(p + "/stats", "every stat is 0: the piece adds nothing");
    for (int k = 0; k < 8; ++k)
      if (values[k] < 0)
        r.Warn((p + "/stats").Key(EnumName(static_cast<typeItemProperties>(k))),
               "a negative stat lowers the hero");
  }
  if (d.levelFrames.empty()) r.Error("/levelFrames", "needs >= 1 level frame");
  const int rows = EnumCount<typeItemProperties>();
  if (static_cast<int>(d.statRows.size()) != rows)
    r.Error("/statRows", "needs exactly " + std::to_string(rows) + " rows, has " +
                             std::to_string(d.statRows.size()));
  // Checks the icons of all rows, also those beyond the expected number.
  for (std::size_t i = 0; i < d.statRows.size(); ++i)
    if (SpriteFor(d.statRows[i].icon) == SpriteIcon::None)
      r.Error(Idx("/statRows", i) + "/icon",
              "\"" + d.statRows[i].icon + "\" shows no picture of the sprite set");
  // Stops at the number of stats, since a surplus row has no enum value to be compared with; the
  // count error above covers it.
  for (std::size_t i = 0; i < d.statRows.size() && static_cast<int>(i) < rows; ++i)
    if (d.statRows[i].stat != static_cast<typeItemProperties>(i))
      r.Error(Idx("/statRows", i) + "/stat",
              "row " + std::to_string(i) + " is " +
                  std::string(EnumName(static_cast<typeItemProperties>(i))));
  std::set<typeItem> slots;
  for (std::size_t i = 0; i < f.newPlayer.equipped.size(); ++i) {
    int id = f.newPlayer.equipped[i];
    std::string p = Idx("/newPlayer/equipped", i);
    // Must come before the item is read by index: with 10 items, ids 0 to 9 pass, while -1 and 10
    // are reported and skipped.
    if (id < 0 || id >= static_cast<int>(d.items.size())) {
      r.Error(p, "no item " + std::to_string(id));
      continue;
    }
    typeItem slot = d.items[static_cast<std::size_t>(id)].slot;
    // insert gives false when the slot is already filled, so the later piece is the one reported.
    if (!slots.insert(slot).second)
      r.Error(p, "a second " + std::string(EnumName(slot)) + " piece (one per slot)");
  }
  // d refers to f.items, so the starting equipment has to be put into it before d itself is moved
  // to the set.
  d.newPlayerEquipped = std::move(f.newPlayer.equipped);
  ctx.set.items = std::move(d);
}

}  // namespace grimward
