#pragma once
// The registry of parse functions: one per API path, each reading the answer text into the
// record type the callers of that path expect.

#include <map>
#include <memory>
#include <string>

#include "store/common/CallbackDef.h"
#include "store/network/Response.h"

namespace NetWork {

class ResponseParser {
 public:
  static inline std::map<std::string, CallbackDef::OnCallBackResp2> responseParsers;

  template <class T>
  static void Register(const std::string& api) {
    CallbackDef::OnCallBackResp2 parse = [](const std::string&,
                                            const std::string& json) -> std::shared_ptr<Response> {
      return std::make_shared<T>(Response::ToObject<T>(json));
    };
    responseParsers[api] = std::move(parse);
  }

  // The record for a response text; code 100000 when the path has no parser.
  static std::shared_ptr<Response> ToObjectEx(const std::string& api, const std::string& json);
};

}  // namespace NetWork
