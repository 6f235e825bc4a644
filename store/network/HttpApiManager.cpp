/*
 * Drives a game-server request from its built spec to its callback. On waking, the manager sets
 * the default headers and registers the parsers; Start then fixes the base address. BuildSpec
 * supplies what is sent, and OnRequestFinished receives the result and lets DoResponse turn it
 * into a Response and choose by code whether the caller hears it. The returned flag and calledBack
 * together decide between sending the same task again and moving on to the next queued one.
 */
#include "store/network/HttpApiManager.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "store/common/DebugLog.h"
#include "store/common/FunctionDefine.h"
#include "store/common/HelperFuncs.h"
#include "store/common/WaitingOverlay.h"
#include "store/messages/MessageParsers.h"
#include "store/network/HTTPHelper.h"
#include "store/network/HttpRespCode.h"
#include "store/network/ResponseParser.h"

namespace NetWork {

namespace {
const char* PlatformName(engine::Platform p) {
  switch (p) {
    case engine::Platform::EditorLinux:
      return "EditorLinux";
    case engine::Platform::EditorWindows:
      return "EditorWindows";
    case engine::Platform::EditorMac:
      return "EditorMac";
    case engine::Platform::Android:
      return "Android";
    case engine::Platform::IOS:
      return "IOS";
  }
  return "Unknown";
}

}  // namespace

// Assigns the headers as a whole list, so waking again replaces them instead of adding duplicates.
void HttpApiManager::OnInstanceAwake() {
  ResetPaths();
  auto& device = HelperFuncs::Device();
  headers = {{"EngineVer", device.EngineVersion()},
             {"AppVer", device.AppVersion()},
             {"AppPlatform", PlatformName(device.platform())}};
  RegisterMessageParsers();
}

// Without a FunctionDefine the base address is left empty. BuildSpec reads GSAPIURL for each
// attempt, so it has to be set before requests go out.
void HttpApiManager::Start() {
  auto* fd = FunctionDefine::Instance();
  GSAPIURL = fd ? fd->payCenterUrl + "/api" : "";
  UseBase(GSAPIURL, "HttpApiManager", "game-server");
}

// A nullopt from Build is passed on, meaning the body could not be made. Headers are added to each
// fresh spec, so a retry does not pile them up.
std::optional<engine::HttpRequestSpec> HttpApiManager::BuildSpec(HttpRequest& task) {
  auto spec = task.Build(GSAPIURL);
  if (spec)
    for (const auto& h : headers) spec->headers.push_back(h);
  return spec;
}

// Ends one attempt. A resend returns before NextQueued, so the path's waiting requests stay behind
// this task until it is finished with.
void HttpApiManager::OnRequestFinished(const std::shared_ptr<HttpRequest>& task,
                                       const engine::HttpResult& r) {
  WaitingOverlay::HideFor(*task);
  bool calledBack = false;
  bool handled = DoResponse(*task, r, calledBack);
  // A caller that was already told is never told again by a retry.
  if (!handled && !calledBack && task->repeat >= 1 && task->doWithNoToken) {
    DoRequest(task);
    return;
  }
  NextQueued(task->api);
}

// Returns true when the answer is final, even if the caller heard nothing, and false when the
// attempt failed and may be resent.
bool HttpApiManager::DoResponse(HttpRequest& task, const engine::HttpResult& r, bool& calledBack) {
  const std::string& api = task.api;
  // Removed before any callback runs, so a callback that posts to the same path does not find it
  // still listed.
  uniqueAPIs.erase(api);
  // For these paths the result is dropped unread: no callback and, since true is returned, no
  // retry even after a failed transfer.
  if (noHandleResponseAPIs.count(api)) return true;

  // calledBack is set just when a callback exists, so a failed request without one can still be
  // retried.
  auto callBack = [&](const std::shared_ptr<Response>& resp) {
    if (task.OnResult) {
      task.OnResult.Invoke(resp);
      calledBack = true;
    }
  };

  std::shared_ptr<Response> resp;
  std::string text;
  if (r.state != engine::HttpState::Finished) {
    std::string err = HTTPHelper::ToRequestErrorString(r);
    engine::Log().Warning("HttpApiManager [{}] {}", api, err);
    // Leaves calledBack false, which lets OnRequestFinished resend. Once repeat drops below 1 the
    // failure is reported instead.
    if (task.CallOnceWhenError && task.repeat >= 1) return false;
    resp = std::make_shared<Response>();
    resp->code = HTTPHelper::StateCode(r.state);
    resp->error = err;
    callBack(resp);
    return false;
  }
  // The transfer finished but the HTTP status is a failure, so the body is kept for the error text
  // and never parsed.
  if (!r.ok()) {
    resp = std::make_shared<Response>();
    resp->code = HttpRespCode::HttpClientError;
    resp->error = "[" + api + "]: error=" + HTTPHelper::ToHTTPResponseErrorString(r, r.body);
    text = r.body;
  } else {
    text = r.body;
    // Text containing '{' is taken as JSON already and left alone, so a server may answer a zip
    // request uncompressed.
    if (task.zip && text.find('{') == std::string::npos) text = HelperFuncs::ZipDecompress(text);
    if (task.needLog >= 1)
      engine::Log().Info(
          "<color=#8D6DFFFF>【Response {}】</color> \njson text start "
          "-----------------------------{}\njson text end -----------------------------",
          api, DebugLog::Loggable(text));
    // Catches an empty body as well as a decompression that gave nothing; an empty body gets this
    // code even when zip is off.
    if (text.empty()) {
      resp = std::make_shared<Response>();
      resp->code = HttpRespCode::UnZipFail;
      resp->error = "[" + api + "]: error=解压 http text 失败";
    } else {
      resp = ResponseParser::ToObjectEx(api, text);
      if (!resp) {
        resp = std::make_shared<Response>();
        resp->code = HttpRespCode::SerializeFailEx;
        resp->error = "[" + api + "]";
      } else if (resp->error.empty() && (resp->code == HttpRespCode::SerializeFail ||
                                         resp->code == HttpRespCode::UnZipFail)) {
        // The server sent a code the client keeps for answers it cannot read; without a
        // reason the caller could not tell it from one.
        resp->error = "[" + api + "]: the server answered code " + std::to_string(resp->code);
      }
    }
  }

  const int code = resp->code;
  switch (code) {
    case HttpRespCode::Succ:
      callBack(resp);
      return true;
    case HttpRespCode::ServerError:
      engine::Log().Warning("服务器错误：code={} api={} json={}", code, api,
                            DebugLog::Loggable(text));
      callBack(resp);
      return true;
    case HttpRespCode::SignError:
      engine::Log().Error("签名错误：code={} api={} json={}", code, api, DebugLog::Loggable(text));
      callBack(resp);
      return true;
    case HttpRespCode::ReLogin:
    case HttpRespCode::Black:
    case HttpRespCode::Frozen:
    case HttpRespCode::CommonErrorCode:
      callBack(resp);
      return true;
    // Most callers hear nothing of these codes, yet true is returned, so the request is not
    // repeated and the queue moves on.
    case HttpRespCode::WithdrawCannotBeCancelled:
    case HttpRespCode::ServerStopped:
    case HttpRespCode::LimitLogin:
    case HttpRespCode::NoAccount:
      // A payment commit must always learn its outcome, or a paid order is left hanging.
      if (paymentCommitAPIs.count(api)) callBack(resp);
      return true;
    // Just the paths in callbackPopupNoticeAPIs, here game/start, are told; for others the answer
    // is finished silently.
    case HttpRespCode::WillStopServer:
      if (callbackPopupNoticeAPIs.count(api)) callBack(resp);
      return true;
    case HttpRespCode::SerializeFail:
    case HttpRespCode::UnZipFail:
    case HttpRespCode::HttpClientError:
    case HttpRespCode::SerializeFailEx:
      if (code != HttpRespCode::SerializeFailEx) {
        // The error of a failed status carries the body; log it by the body rules. A 100002
        // that the server sent itself is logged with its own error.
        std::string shown =
            code == HttpRespCode::HttpClientError && !r.ok()
                ? "[" + api + "]: error=" +
                      HTTPHelper::ToHTTPResponseErrorString(r, DebugLog::Loggable(r.body))
                : resp->error;
        engine::Log().Warning("{}", shown);
      }
      // Same rule as for a failed transfer: stay silent while a retry remains, otherwise report.
      // Having reported, calledBack stops the resend.
      if (!(task.CallOnceWhenError && task.repeat >= 1)) callBack(resp);
      return false;
    // A code not listed above is treated as a real answer: logged, delivered and not retried.
    default:
      engine::Log().Warning("HttpApiManager api={} code={} message={} error={} text={}", api, code,
                            resp->message, resp->error, DebugLog::Loggable(text));
      callBack(resp);
      return true;
  }
}

}  // namespace NetWork
