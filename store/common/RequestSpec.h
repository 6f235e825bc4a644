#pragma once
// The HTTP request of a store request, shared by both server clients: a GET with its query,
// a JSON POST, or a form POST.

#include <optional>
#include <string>
#include <utility>

#include "engine/services/Http.h"

template <class Request>
std::optional<engine::HttpRequestSpec> BuildRequestSpec(Request& r, const std::string& baseUrl) {
  engine::HttpRequestSpec spec;
  spec.timeoutSeconds = r.timeout;
  spec.url = baseUrl + "/" + r.api;
  if (r.isGet) {
    spec.method = engine::HttpRequestSpec::Get;
    spec.url += "?" + r.GenGetParams();
    return spec;
  }
  spec.method = engine::HttpRequestSpec::Post;
  if (r.useRawData) {
    std::optional<std::string> body = r.GenPostJsonData();
    if (!body) return std::nullopt;  // an envelope that could not be made is not sent
    spec.headers.emplace_back("Content-Type", "application/json");
    spec.rawBody = std::move(*body);
  } else {
    r.SetFormFields(spec);
  }
  return spec;
}
