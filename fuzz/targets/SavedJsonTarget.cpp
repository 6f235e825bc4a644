// The load-or-create path of every saved JSON key over an in-memory store holding the input.
// Whatever the stored text, the load must not crash, must hand back a value the store now holds
// in a form that decodes, and a text that does not decode must be kept aside as it was.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/targets/SavedTypes.h"

namespace fuzz {
namespace {

// The store's ledger reads its key itself: a text that decodes is the list it hands back,
// untouched; any other text is kept aside as it was and the ledger starts again empty.
void LoadOrders(const char* key, bool asInteger, const std::string& text) {
  static engine::MemorySettingsStore store;
  static engine::World world([] {
    engine::Services services;
    services.store = &store;
    return services;
  }());
  static OrderLedger& ledger = world.CreateEmpty("Ledger").AddComponent<OrderLedger>();
  store.DeleteAll();
  if (asInteger)
    store.SetInt(key, static_cast<std::int32_t>(text.size()));
  else
    store.SetString(key, text);
  const std::string aside = std::string(key) + ".corrupt";
  PendingOrderList loaded{ledger.Orders()};
  PendingOrderList direct;
  std::string error;
  const bool decodes = !asInteger && !text.empty() && engine::codec::Decode(text, direct, error);
  if (decodes) {
    Check(engine::codec::Encode(loaded) == engine::codec::Encode(direct),
          std::string(key) + ": a good text loaded as something else");
    Check(!store.HasKey(aside) && store.GetString(key, "") == text,
          std::string(key) + ": a good text was kept aside or rewritten");
    return;
  }
  Check(loaded.Items.empty(), std::string(key) + ": a bad or missing text gave orders");
  if (!asInteger && !text.empty()) {
    Check(store.GetString(aside, "") == text,
          std::string(key) + ": a text that does not decode was not kept aside as it was");
    PendingOrderList now;
    Check(engine::codec::Decode(store.GetString(key, ""), now, error) && now.Items.empty(),
          std::string(key) + ": after a bad text the key holds no empty list");
  } else {
    Check(!store.HasKey(aside), std::string(key) + ": nothing to keep, yet something was kept");
  }
}

struct LoadOne {
  int pick;          // which key
  bool asInteger;    // the key holds an integer instead of a text
  std::string text;  // the stored text
  int index = 0;

  template <class Form, class T, class D>
  void Run(const char* key, std::string_view sentinel, D&& makeDefault) {
    if (index++ != pick) return;
    engine::MemorySettingsStore store;
    if (asInteger) {
      std::uint32_t n = 0;
      for (unsigned char c : text.substr(0, 4)) n = n * 256 + c;
      store.SetInt(key, static_cast<std::int32_t>(n));
    } else {
      store.SetString(key, text);
    }
    T loaded = saved::LoadOrCreate<Form, T>(store, key, sentinel, makeDefault);

    const std::string aside = std::string(key) + std::string(saved::kCorruptSuffix);
    const std::string now = store.GetString(key, sentinel);
    // Most inputs end in the defaults, stored as the same text each time: that text is checked
    // once per key, as decoding it again can only give the same value.
    static const std::string defaultsKey = key;
    Check(defaultsKey == key, std::string(key) + ": shares its loader with another key");
    static const T defaults = makeDefault();
    static std::string defaultsText;
    T stored{};
    std::string error;
    if (defaultsText.empty() || now != defaultsText) {
      Check(now != sentinel && Form::Decode(now, stored, error),
            std::string(key) + ": after the load the store holds no text that decodes: " + error);
      if (stored == defaults) defaultsText = now;
    } else {
      stored = defaults;
    }
    Check(stored == loaded, std::string(key) + ": the loaded value is not the stored one");

    T direct{};
    const bool decodes = !asInteger && text != sentinel && Form::Decode(text, direct, error);
    if (decodes) {
      Check(loaded == direct, std::string(key) + ": a good text loaded as something else");
      Check(!store.HasKey(aside), std::string(key) + ": a good text was kept aside");
      Check(now == text, std::string(key) + ": a good text was rewritten");
    } else if (!asInteger && text != sentinel) {
      Check(store.GetString(aside,
                            "\x01"
                            "absent") == text,
            std::string(key) + ": a text that does not decode was not kept aside as it was");
      Check(loaded == defaults, std::string(key) + ": a bad text did not give the defaults");
    } else {
      Check(loaded == defaults, std::string(key) + ": no text did not give the defaults");
      Check(!store.HasKey(aside), std::string(key) + ": nothing to keep, yet something was kept");
    }
    Check(store.saveCount() >= (decodes ? 0 : 1), std::string(key) + ": defaults not saved");
  }
  template <class T, class D>
  void Record(const char* key, std::string_view sentinel, D&& makeDefault) {
    Run<saved::RecordForm<T>, T>(key, sentinel, makeDefault);
  }
  template <class E, class D>
  void List(const char* key, std::string_view sentinel, D&& makeDefault) {
    Run<saved::ListForm<E>, std::vector<E>>(key, sentinel, makeDefault);
  }
  template <class D>
  void Pieces(const char* key, std::string_view sentinel, D&& makeDefault) {
    Run<backpack::PiecesForm, std::vector<ReadDataItem>>(key, sentinel, makeDefault);
  }
  void Orders(const char* key) {
    if (index++ == pick) LoadOrders(key, asInteger, text);
  }
};

struct CountKeys {
  int n = 0;
  template <class D>
  void Pieces(const char*, std::string_view, D&&) {
    ++n;
  }
  void Orders(const char*) { ++n; }
  template <class T, class D>
  void Record(const char*, std::string_view, D&&) {
    ++n;
  }
  template <class E, class D>
  void List(const char*, std::string_view, D&&) {
    ++n;
  }
};

}  // namespace

int SavedJsonOne(const std::uint8_t* data, std::size_t size) {
  QuietLog();
  Input in(data, size);
  const std::uint8_t choice = in.Byte();
  CountKeys count;
  ForEachSavedKey(count);
  LoadOne load{(choice & 0x7f) % count.n, (choice & 0x80) != 0, in.Rest()};
  ForEachSavedKey(load);
  return 0;
}

}  // namespace fuzz
