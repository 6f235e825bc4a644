#pragma once
// The backends a world talks to. Each may be null where a test does not need it.

namespace engine {

class SettingsStore;
class HttpClient;
class Device;
class AudioBackend;
class WebViewFactory;

struct Services {
  SettingsStore* store = nullptr;
  HttpClient* http = nullptr;
  Device* device = nullptr;
  AudioBackend* audio = nullptr;
  WebViewFactory* webViews = nullptr;
};

}  // namespace engine
