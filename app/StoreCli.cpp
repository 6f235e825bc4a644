#include "app/StoreCli.h"

namespace grimward {

std::shared_ptr<StoreCommand> AddStoreCommands(CLI::App&) {
  return std::make_shared<StoreCommand>();
}

}  // namespace grimward
