/*
 * Turns transfer states and HTTP results into text and codes without keeping any state.
 * HttpApiManager uses it both for its log and for the error responses it hands to callers.
 */
#pragma once
// Log texts for failed transfers.

#include <string>

#include "engine/services/Http.h"

namespace NetWork {

struct HTTPHelper {
  static const char* StateName(engine::HttpState state) {
    switch (state) {
      case engine::HttpState::Initial:
        return "Initial";
      case engine::HttpState::Queued:
        return "Queued";
      case engine::HttpState::Processing:
        return "Processing";
      case engine::HttpState::Finished:
        return "Finished";
      case engine::HttpState::Error:
        return "Error";
      case engine::HttpState::Aborted:
        return "Aborted";
      case engine::HttpState::ConnectionTimedOut:
        return "ConnectionTimedOut";
      case engine::HttpState::TimedOut:
        return "TimedOut";
    }
    // Reached when the value matches no listed state, so the caller still gets a printable string.
    return "?";
  }
  static std::string ToRequestErrorString(const engine::HttpResult& r) {
    return std::string("result=") + StateName(r.state) +
           ", error=" + (r.error.empty() ? std::string("No Exception") : r.error);
  }
  // Takes the body text apart from r, so a log can show a reduced body while the caller's error
  // carries the full one.
  static std::string ToHTTPResponseErrorString(const engine::HttpResult& r,
                                               const std::string& text) {
    return "Request Successfully, but server error. Status Code: " + std::to_string(r.status) +
           "-" + r.statusText + ", Text: " + text;
  }
  // The code a transfer that did not finish is reported with.
  static int StateCode(engine::HttpState state) {
    // Negation keeps these codes below zero: a state valued 5 gives -5. Zero cannot be negated
    // into a negative, so it becomes -3.
    int s = static_cast<int>(state);
    return s == 0 ? -3 : -s;
  }
};

}  // namespace NetWork
