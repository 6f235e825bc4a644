/*
 * Converts between policies and their names; an unknown name gives nullopt, which the caller has
 * to handle.
 */
#include "app/shop/ShopState.h"

namespace grimward::shop {

std::optional<ShopPolicy> PolicyFromName(const std::string& name) {
  if (name == "none") return ShopPolicy::none;
  if (name == "basic") return ShopPolicy::basic;
  return std::nullopt;
}

const char* PolicyName(ShopPolicy p) { return p == ShopPolicy::none ? "none" : "basic"; }

}  // namespace grimward::shop
