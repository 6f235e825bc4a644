/*
 * Picks the parser registered for an API path and runs it; an empty delegate counts as missing,
 * and the caller then gets an error record naming the path.
 */
#include "store/network/ResponseParser.h"

namespace NetWork {

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api,
                                                     const std::string& json) {
  auto it = responseParsers.find(api);
  if (it == responseParsers.end() || !it->second) {
    auto r = std::make_shared<Response>();
    r->code = 100000;
    r->error = "[" + api + "]: error=未注册解析器";
    return r;
  }
  return it->second.Invoke(api, json);
}

}  // namespace NetWork
