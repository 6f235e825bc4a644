/*
 * Turns the helpers of a card answer into page scripts, keeping their order, so the result may be
 * shorter than the input or empty.
 */
#include "store/paycenter/LaunchCreditCardResponse.h"

#include "store/common/AESTool.h"
#include "store/common/FunctionDefine.h"

namespace NetWorkPayC {

std::vector<NetWork::JavaScript> LaunchCreditCardResponse_Data::HelperToJavaScript() const {
  std::vector<NetWork::JavaScript> out;
  const auto* fd = FunctionDefine::Instance();
  for (const auto& h : helpers) {
    if (h.sub_string.empty() || h.content.empty()) continue;
    auto hash = h.content.find('#');
    // Exactly one '#' is accepted: "a#b" splits into "a" and "b", while "ab" and "a#b#c" are
    // skipped without a log line.
    if (hash == std::string::npos || h.content.find('#', hash + 1) != std::string::npos) continue;
    AESTool tool(fd ? fd->payCenterAppSecret : "", h.content.substr(0, hash));
    auto script = tool.Decipher(h.content.substr(hash + 1));
    if (!script) {
      engine::Log().Warning("HelperToJavaScript: a page script for \"{}\" did not decipher",
                            h.sub_string);
      continue;
    }
    out.push_back({h.sub_string, std::move(*script)});
  }
  return out;
}

}  // namespace NetWorkPayC
