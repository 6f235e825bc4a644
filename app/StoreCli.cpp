/*
 * Adds the `store` command to the program's parser and runs its two subcommands, `dump` and `set`.
 * CLI11 fills the shared strings while parsing and then calls the callbacks, which resolve the
 * database path, open a store for that one run and leave the exit code in the returned record. The
 * callbacks hold shared pointers, so the strings outlive AddStoreCommands.
 */
#include "app/StoreCli.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/SaveDump.h"
#include "app/SavePath.h"
#include "engine/codec/NumberChars.h"
#include "engine/services/SqliteSettingsStore.h"

namespace grimward {

namespace {

struct SetArgs {
  std::string key;
  std::string value;
};

// A save tool that silently read an empty memory store would print a wrong answer.
bool Usable(const engine::SqliteSettingsStore& store) {
  if (store.onDisk()) return true;
  std::fprintf(stderr, "grimward store: cannot use %s (see the log above)\n", store.path().c_str());
  return false;
}

int Dump(const std::string& path) {
  engine::SqliteSettingsStore store(path);
  if (!Usable(store)) return 1;
  std::printf("%s\n", DumpText(store).c_str());
  return 0;
}

int Set(const std::string& path, const SetArgs& args) {
  engine::SqliteSettingsStore store(path);
  if (!Usable(store)) return 1;
  std::int32_t number = 0;
  const char* first = args.value.data();
  const char* last = first + args.value.size();
  auto [end, ec] = engine::codec::FromChars(first, last, number);
  // Only a text read to its end becomes a number: "42" is stored as an integer, while "42a" stops
  // early and "99999999999" is out of range, so both stay texts.
  if (!args.value.empty() && ec == std::errc() && end == last) {
    store.SetInt(args.key, number);
  } else {
    store.SetString(args.key, args.value);
  }
  if (!store.Save()) {
    std::fprintf(stderr, "grimward store: saving %s failed\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

std::shared_ptr<StoreCommand> AddStoreCommands(CLI::App& app, const std::string* programSave) {
  auto result = std::make_shared<StoreCommand>();
  auto savePath = std::make_shared<std::string>();
  auto setArgs = std::make_shared<SetArgs>();
  // Called inside the callbacks, once parsing has filled both paths. The subcommand's own --save
  // wins over the program's, and when both are empty ResolveSavePath chooses. programSave is a
  // bare pointer, so its string must outlive the parse.
  auto resolve = [savePath, programSave] {
    return ResolveSavePath(savePath->empty() && programSave ? *programSave : *savePath);
  };

  CLI::App* store = app.add_subcommand("store", "Show or edit the saved settings");
  store->require_subcommand(1);

  CLI::App* dump = store->add_subcommand("dump", "Print every saved key as one JSON object");
  dump->add_option("--save", *savePath, "Settings database (default: user data folder)");
  dump->callback([result, resolve] {
    result->ran = true;
    result->result = Dump(resolve());
  });

  CLI::App* set = store->add_subcommand("set", "Store one value and save");
  set->add_option("KEY", setArgs->key, "Key")->required();
  set->add_option("VALUE", setArgs->value, "Integer or text")->required();
  set->add_option("--save", *savePath, "Settings database (default: user data folder)");
  set->callback([result, resolve, setArgs] {
    result->ran = true;
    result->result = Set(resolve(), *setArgs);
  });
  return result;
}

}  // namespace grimward
