// The WebKitGTK backend: each web view is a top-level GTK window of its own, and GTK's main
// loop is pumped from the game loop's network phase, where the queued page events are also
// delivered. Only https:// pages are navigated to, and downloads are refused.

#include "engine/services/DesktopWebView.h"

#if GRIMWARD_HAS_WEBKIT

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <deque>
#include <set>

#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Decided once per process and remembered, including a negative answer. gtk_init_check() returns
// false where gtk_init() would end the program, so a machine without a display can fall back to
// another web view.
bool GtkReady() {
  static const bool ready = [] {
    if (!g_getenv("DISPLAY") && !g_getenv("WAYLAND_DISPLAY")) return false;
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return ready;
}

bool AllowedAddress(const char* uri) {
  if (!uri) return false;
  std::string u = uri;
  return u.rfind("https://", 0) == 0 || u == "about:blank";
}

std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

}  // namespace

// GTK signal handlers here do not call the game directly. They copy what they need into a closure
// in events_, and Deliver() runs the closures later, outside GTK's own dispatch. Game callbacks
// may therefore open or close windows without doing so in the middle of a signal.
class GtkWebView : public WebView {
 public:
  explicit GtkWebView(WebKitWebContext* context) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), "Grimward payment");
    gtk_window_set_default_size(GTK_WINDOW(window_), 900, 720);
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    // The window takes ownership of the view here, so view_ is a borrowed pointer that is valid as
    // long as the window exists.
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "notify::estimated-load-progress", G_CALLBACK(OnProgress), this);
    g_signal_connect(view_, "close", G_CALLBACK(OnViewClose), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
    gtk_widget_show_all(window_);
  }
  ~GtkWebView() override {
    alive_ = false;
    if (window_) gtk_widget_destroy(window_);
  }

  void Load(std::string url) override {
    if (!AllowedAddress(url.c_str())) {
      Log().Error("web view: refusing an address that is not https");
      return;
    }
    // Closing and Hide() only hide the window, so a later load has to show it again.
    gtk_widget_show_all(window_);
    webkit_web_view_load_uri(view_, url.c_str());
  }
  std::string Url() const override { return Text(webkit_web_view_get_uri(view_)); }
  void GoBack() override { webkit_web_view_go_back(view_); }
  void Stop() override { webkit_web_view_stop_loading(view_); }
  // Clears all website data, cookies and storage included, not just the cache. A time span of 0
  // means any age. The data belongs to the shared context, so other views of the same factory are
  // affected; nothing waits for completion.
  void CleanCache() override {
    if (auto* manager = webkit_web_view_get_website_data_manager(view_))
      webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_ALL, 0, nullptr, nullptr,
                                        nullptr);
  }
  // Hides at once, ignoring the time argument. The page stays loaded and can go on sending events.
  void Hide(float) override { gtk_widget_hide(window_); }
  void SetSpinnerWhileLoading(bool) override {}
  void SetBackgroundColor(Color c) override {
    GdkRGBA rgba{c.r, c.g, c.b, c.a};
    webkit_web_view_set_background_color(view_, &rgba);
  }
  // Same as EvaluateJavaScript(): the script runs once in the current page and is not kept for
  // later pages.
  void AddJavaScript(std::string js, std::function<void(const WebScriptResult&)> done) override {
    Run(std::move(js), std::move(done));
  }
  void EvaluateJavaScript(std::string js,
                          std::function<void(const WebScriptResult&)> done) override {
    Run(std::move(js), std::move(done));
  }

  // Runs queued events; the pump calls it after GTK's iterations.
  void Deliver() {
    while (!events_.empty()) {
      // The event leaves the queue before it runs, so it may add further events; those are
      // delivered in this same loop.
      auto e = std::move(events_.front());
      events_.pop_front();
      e();
      if (!alive_) return;
    }
  }

 private:
  // Carries a script request through the C callback. The view may be destroyed before the script
  // ends, so self may be used only while the shared flag still reads true.
  struct ScriptCall {
    GtkWebView* self;
    std::function<void(const WebScriptResult&)> done;
    std::shared_ptr<bool> alive;
  };
  void Run(std::string js, std::function<void(const WebScriptResult&)> done) {
    // Owned by the pending call from here on; OnScriptDone() deletes it.
    auto* call = new ScriptCall{this, std::move(done), token_};
    webkit_web_view_evaluate_javascript(view_, js.c_str(), static_cast<gssize>(js.size()), nullptr,
                                        nullptr, nullptr, OnScriptDone, call);
  }
  static void OnScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
    auto* call = static_cast<ScriptCall*>(data);
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    WebScriptResult r{"0", "", ""};
    if (error) {
      // "0" means success in the result, so an error whose own code is 0 is reported as "1" to
      // stay recognizable as a failure.
      r = {std::to_string(error->code ? error->code : 1), "javascript", Text(error->message)};
      g_error_free(error);
    }
    // The script's return value is released unread; the callback learns only whether the script
    // succeeded.
    if (value) g_object_unref(value);
    // If the view is gone the result is dropped and the callback is not called.
    if (*call->alive && call->done) {
      auto done = std::move(call->done);
      call->self->events_.push_back([done, r] { done(r); });
    }
    delete call;
  }
  static void OnLoadChanged(::WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<engine::GtkWebView*>(data);
    // Taken when the signal fires, because the view may have moved to another address by the time
    // the event is delivered.
    std::string uri = self->Url();
    if (event == WEBKIT_LOAD_STARTED) {
      self->events_.push_back([self, uri] { self->onPageStarted.Invoke(uri); });
    } else if (event == WEBKIT_LOAD_FINISHED) {
      // Stays 200 when there is no response to ask, so a finished page without one counts as a
      // success. A page answered with 404 reports 404 here, not through onPageError.
      int status = 200;
      if (auto* resource = webkit_web_view_get_main_resource(self->view_))
        if (auto* response = webkit_web_resource_get_response(resource))
          status = static_cast<int>(webkit_uri_response_get_status_code(response));
      self->events_.push_back([self, status, uri] { self->onPageFinished.Invoke(status, uri); });
    }
  }
  static gboolean OnLoadFailed(::WebKitWebView*, WebKitLoadEvent, gchar*, GError* error,
                               gpointer data) {
    auto* self = static_cast<engine::GtkWebView*>(data);
    int code = error ? error->code : -1;
    std::string message = error ? Text(error->message) : "";
    self->events_.push_back([self, code, message] { self->onPageError.Invoke(code, message); });
    // Lets WebKit show its own error page. WebKit also ends a failed load with a finished event,
    // so the game gets onPageError and then onPageFinished.
    return FALSE;
  }
  // TRUE means that the decision was made here; FALSE leaves it to WebKit, which goes ahead.
  static gboolean OnDecidePolicy(::WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      // A payment page shows pages; it never downloads files.
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      if (!webkit_response_policy_decision_is_mime_type_supported(response)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    }
    // The types left are navigation and new-window requests, and both use this decision class.
    // Links, redirects and page scripts come through here, so the https rule covers more than the
    // addresses given to Load().
    auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    auto* action = webkit_navigation_policy_decision_get_navigation_action(nav);
    auto* request = webkit_navigation_action_get_request(action);
    if (!AllowedAddress(webkit_uri_request_get_uri(request))) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    return FALSE;
  }
  static void OnProgress(GObject*, GParamSpec*, gpointer data) {
    auto* self = static_cast<engine::GtkWebView*>(data);
    auto p = static_cast<float>(webkit_web_view_get_estimated_load_progress(self->view_));
    self->events_.push_back([self, p] { self->onProgress.Invoke(p); });
  }
  // Used by both the window's close button and a page that closes itself. With no onShouldClose
  // set the window hides; if it is set and returns false, the window stays open.
  static void AskClose(engine::GtkWebView* self) {
    self->events_.push_back([self] {
      if (!self->onShouldClose || self->onShouldClose()) {
        if (self->alive_) gtk_widget_hide(self->window_);
      }
    });
  }
  static void OnViewClose(::WebKitWebView*, gpointer data) {
    AskClose(static_cast<engine::GtkWebView*>(data));
  }
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    AskClose(static_cast<engine::GtkWebView*>(data));
    return TRUE;  // the game decides; the window is only hidden
  }

  GtkWidget* window_ = nullptr;
  ::WebKitWebView* view_ = nullptr;
  std::deque<std::function<void()>> events_;
  bool alive_ = true;
  // Shared with pending script calls, so they can still read the flag after this object has been
  // freed.
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);

 public:
  void Forget() { *token_ = false; }
  friend class WebKitWebViewFactory;
};

// Makes views that share one web context, and therefore one set of cookies, and drives GTK for all
// of them from the world's network phase.
class WebKitWebViewFactory : public WebViewFactory {
 public:
  WebKitWebViewFactory() {
    // An ephemeral context keeps its website data in memory, so cookies and logins end with the
    // factory.
    context_ = webkit_web_context_new_ephemeral();
    g_signal_connect(context_, "download-started", G_CALLBACK(OnDownload), nullptr);
  }
  // The system added to the world stays registered after the factory is gone; clearing the flag
  // turns it into a no-op.
  ~WebKitWebViewFactory() override {
    *alive_ = false;
    if (context_) g_object_unref(context_);
  }

  std::unique_ptr<WebView> Create(GameObject& host) override {
    // One pump per world, in its network phase; it outlives neither the world nor us.
    World& world = host.world();
    // Compares serials rather than addresses, since a new world could be allocated where an old
    // one was.
    if (pumpedWorld_ != world.serial()) {
      pumpedWorld_ = world.serial();
      // The flag is captured by value and tested first, because this may already be a dangling
      // pointer when the system runs.
      world.AddSystem(Phase::Network, [this, alive = alive_](World&) {
        if (*alive) Pump();
      });
    }
    // The view keeps a pointer to this factory and uses it when destroyed, so the factory must
    // outlive every view it creates.
    auto view = std::make_unique<Tracked>(context_, this);
    views_.insert(view.get());
    return view;
  }

  void TrustLoopbackCertificate(const std::string& pemFile) override {
    GError* error = nullptr;
    GTlsCertificate* cert = g_tls_certificate_new_from_file(pemFile.c_str(), &error);
    if (!cert) {
      Log().Error("web view: the loopback certificate could not be read");
      if (error) g_error_free(error);
      return;
    }
    // The exception holds for this one host in this context; other hosts still go through normal
    // certificate checks. The context keeps its own reference, so ours is released next.
    webkit_web_context_allow_tls_certificate_for_host(context_, cert, "127.0.0.1");
    g_object_unref(cert);
  }

 private:
  class Tracked : public engine::GtkWebView {
   public:
    Tracked(WebKitWebContext* c, WebKitWebViewFactory* f) : engine::GtkWebView(c), factory_(f) {}
    ~Tracked() override {
      // Has to happen before the base destructor takes the window down, so that a script finishing
      // from then on no longer touches the view.
      Forget();
      factory_->views_.erase(this);
    }

   private:
    WebKitWebViewFactory* factory_;
  };

  void Pump() {
    // FALSE keeps each iteration from blocking, and the loop stops when nothing is ready. The
    // limit of 200 keeps a busy page from holding up the frame; the rest waits for the next pump.
    for (int i = 0; i < 200 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    // Delivery can create or destroy views, which would break iteration over the live set. The
    // copy is walked instead, and each pointer is looked up in views_ before use. Views added
    // meanwhile wait for the next pump.
    auto views = views_;
    for (auto* v : views)
      if (views_.count(v)) v->Deliver();
  }
  // Connected to the context, so it covers downloads from every view, including those that do not
  // pass through the response check in OnDecidePolicy().
  static void OnDownload(WebKitWebContext*, WebKitDownload* download, gpointer) {
    Log().Warning("web view: a download was refused");
    webkit_download_cancel(download);
  }

  WebKitWebContext* context_ = nullptr;
  // The start value means that no world is pumped yet, so a world's serial must not equal it.
  std::uint32_t pumpedWorld_ = UINT32_MAX;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::set<engine::GtkWebView*> views_;
};

bool WebKitBackendBuilt() { return true; }

std::unique_ptr<WebViewFactory> MakeWebKitWebViewFactory() {
  // Null makes MakeDesktopWebViewFactory() fall back to the system browser.
  if (!GtkReady()) return nullptr;
  return std::make_unique<WebKitWebViewFactory>();
}

}  // namespace engine

#endif
