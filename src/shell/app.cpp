/*
 * Runs the program's life from loop start to exit and carries events from their sender to page and
 * native listeners. run gives the backend a callback that does the set-up once the loop is up, and
 * request_exit ends the loop unless the run-event handler objects. The emit calls converge on
 * deliver_json, which picks its listeners under registry_mutex_ and calls them after releasing it.
 * Window, listener and document-task tables share that mutex, and platform reports prune them as
 * documents change and windows close.
 */
#include "shell/app.h"

#include <utility>

#include "shell/fatal.h"
#include "shell/json_depth.h"
#include "shell/json_text.h"

namespace shell {
namespace {

base::Failure<std::string> not_an_event_name(std::string_view event) {
  return error("\"" + std::string(event) + "\" is not a valid event name");
}

base::Failure<std::string> payload_too_deep(std::string_view event) {
  return error("the payload of " + std::string(event) + " is not JSON of at most " + std::to_string(max_json_depth) +
               " levels");
}

}  // namespace

App::App(ApplicationContext context, std::unique_ptr<Backend> backend,
         std::vector<std::unique_ptr<Facility>> facilities, SetupStep setup, std::vector<MenuListener> menu_listeners)
    : context_(std::move(context)),
      backend_(std::move(backend)),
      facilities_(std::move(facilities)),
      setup_(std::move(setup)),
      menu_listeners_(std::move(menu_listeners)) {}

Facility* App::facility(std::string_view name) const {
  for (const auto& f : facilities_)
    if (f->name() == name) return f.get();
  return nullptr;
}

std::vector<std::string> App::facility_names() const {
  std::vector<std::string> names;
  for (const auto& f : facilities_) names.push_back(f->name());
  return names;
}

int App::run(RunEventHandler on_run_event) {
  // Stored before the loop starts, because on_loop_ready and request_exit read it while the loop
  // runs.
  on_run_event_ = std::move(on_run_event);
  int code = backend_->run_loop([this] { on_loop_ready(); });
  // Sent after the loop has returned, so setting prevent_exit here has no effect.
  RunEvent event{RunEvent::Kind::exit, code, false};
  if (on_run_event_) on_run_event_(*this, event);
  return code;
}

void App::on_loop_ready() {
  RunEvent ready{RunEvent::Kind::ready, std::nullopt, false};
  // The handler hears of ready before the set-up step has run, so windows made by that step do not
  // exist yet.
  if (on_run_event_) on_run_event_(*this, ready);
  // The configuration declares no windows of its own; the set-up step makes them.
  context_.asset_store.setup();
  // Taken out first, so that the step can never run twice.
  SetupStep step = std::exchange(setup_, nullptr);
  if (!step) return;
  auto result = step(*this);
  if (!result) fatal("Failed to setup app: error encountered during setup hook: " + result.error());
}

void App::exit(int code) {
  // Going through the main thread means the handler is asked there, whichever thread called.
  backend_->invoke_on_main([this, code] { request_exit(code); });
}

// The handler gets the event by reference and its prevent_exit is read back afterwards. An absent
// code means that closing a window led here; the loop then ends with 0, while exit(3) ends it with
// 3.
void App::request_exit(std::optional<int> code) {
  RunEvent event{RunEvent::Kind::exit_requested, code, false};
  if (on_run_event_) on_run_event_(*this, event);
  if (event.prevent_exit) return;
  backend_->quit_loop(code.value_or(0));
}

void App::dispatch_menu_event(MenuEvent event) {
  // The event moves into the task, which may run after the caller has returned.
  backend_->invoke_on_main([this, event = std::move(event)] {
    for (const auto& listener : menu_listeners_) listener(*this, event);
  });
}

}  // namespace shell

namespace shell {

// The lock is dropped around the backend call, so the label check and the new record sit in
// separate locked sections. Keeping creation on the main thread stops another thread from adding
// the same label between them. Nothing is recorded when the backend fails.
Result<Window> App::create_window(WindowSpec spec) {
  if (!backend_->is_main_thread()) return error("windows are made on the main thread");
  {
    std::lock_guard lock(registry_mutex_);
    for (const WindowRecord& w : windows_)
      if (w.label == spec.label) return error("a window labelled \"" + spec.label + "\" exists already");
  }
  auto id = backend_->create_window(spec);
  if (!id) return base::fail(id.error());
  std::lock_guard lock(registry_mutex_);
  windows_.push_back({id.value(), spec.label, spec.label});
  return Window(*this, id.value(), spec.label);
}

std::optional<Window> App::get_window(std::string_view label) const {
  std::lock_guard lock(registry_mutex_);
  const WindowRecord* found = nullptr;
  for (const WindowRecord& w : windows_)
    if (w.label == label) found = &w;
  if (!found) return std::nullopt;
  // A second pass over the records with the found id: one web view with another label is enough to
  // answer none.
  for (const WindowRecord& w : windows_)
    if (w.id == found->id && w.webview_label != label) return std::nullopt;
  return Window(const_cast<App&>(*this), found->id, found->label);
}

// On the main thread the caller gets the request's own result. From another thread success only
// means that the request was queued, and a later error is dropped. The window is looked up when
// the request runs, not when it is queued, since it may close in between.
Result<void> App::window_request(WindowId id, std::function<Result<void>(Backend&)> request) {
  auto run = [this, id, request = std::move(request)]() -> Result<void> {
    {
      std::lock_guard lock(registry_mutex_);
      bool open = false;
      for (const WindowRecord& w : windows_) open = open || w.id == id;
      if (!open) return error("the window has closed");
    }
    return request(*backend_);
  };
  if (backend_->is_main_thread()) return run();
  backend_->invoke_on_main([run = std::move(run)] { base::ignore(run()); });
  return {};
}

Result<std::shared_ptr<MenuBar>> App::set_app_menu(std::shared_ptr<MenuBar> menu) {
  if (!menu) return error("no menu");
  if (!backend_->is_main_thread()) return error("the application menu is set on the main thread");
  // The backend goes first: if it refuses, app_menu_ still names the menu that was in place.
  if (auto set = backend_->set_app_menu(*menu); !set) return base::fail(set.error());
  std::lock_guard lock(registry_mutex_);
  return std::exchange(app_menu_, std::move(menu));
}

Result<void> App::emit(std::string_view event, std::string payload) {
  return deliver(std::nullopt, event, std::move(payload));
}

Result<void> App::emit_to(std::string_view label, std::string_view event, std::string payload) {
  return deliver(label, event, std::move(payload));
}

Result<void> App::emit_value(std::string_view event, const nlohmann::json& payload) {
  return deliver_value(std::nullopt, event, payload);
}

Result<void> App::emit_value_to(std::string_view label, std::string_view event, const nlohmann::json& payload) {
  return deliver_value(label, event, payload);
}

// Returns copies, which stay valid when the window's record is erased later.
std::optional<App::Labels> App::labels_of(WindowId webview) const {
  std::lock_guard lock(registry_mutex_);
  for (const WindowRecord& w : windows_)
    if (w.id == webview) return Labels{w.label, w.webview_label};
  return std::nullopt;
}

Result<void> App::deliver(std::optional<std::string_view> label, std::string_view event, std::string payload) {
  if (!is_valid_event_name(event)) return not_an_event_name(event);
  // Depth is measured first, so the JSON parser never runs on text nested beyond the limit.
  if (json_nesting_depth(payload) > max_json_depth || !nlohmann::json::accept(payload)) return payload_too_deep(event);
  return deliver_json(label, event, std::move(payload));
}

// Needs no syntax check as deliver does, because a parsed value is written out as JSON by
// json_text.
Result<void> App::deliver_value(std::optional<std::string_view> label, std::string_view event,
                                const nlohmann::json& payload) {
  if (!is_valid_event_name(event)) return not_an_event_name(event);
  // Measured on a value's nodes, not its bytes: a large text costs nothing here.
  if (nests_deeper_than(payload, max_json_depth)) return payload_too_deep(event);
  return deliver_json(label, event, json_text(payload));
}

Result<void> App::deliver_json(std::optional<std::string_view> label, std::string_view event, std::string payload) {
  std::vector<PageListener> pages;
  std::vector<std::shared_ptr<EventListener>> natives;
  {
    std::lock_guard lock(registry_mutex_);
    for (const PageListener& l : page_listeners_) {
      if (l.event != event) continue;
      // The label is compared with the web view's label, not the window's. Without a label the
      // listeners of every page qualify.
      if (label) {
        bool labelled = false;
        for (const WindowRecord& w : windows_) labelled = labelled || (w.id == l.webview && w.webview_label == *label);
        if (!labelled) continue;
      }
      pages.push_back(l);
    }
    // Native listeners are chosen by event name alone, even when a label was given. The shared
    // pointer keeps a listener alive if unlisten removes it before its call below, so it still
    // gets this event.
    for (const NativeListener& l : native_listeners_)
      if (l.event == event) natives.push_back(l.listener);
  }
  // Dumped as a JSON string, so the name arrives quoted and escaped for the script.
  const std::string name = nlohmann::json(std::string(event)).dump();
  const std::string& api = context_.product_config.shell_names.page_api;
  auto send = [&](const PageListener& l, std::string script) -> Result<void> {
    auto deliver = [webview = l.webview, script = std::move(script)](Backend& b) {
      return b.eval_script(webview, script);
    };
    return window_request(l.webview, std::move(deliver));
  };
  // With page_api "api", callback 7, id 3, event "saved" and payload [1], the finished script is
  // window.api&&window.api.runCallback(7,{"event":"saved","id":3,"payload":[1]}). The && makes it
  // do nothing in a document that lacks the object.
  auto head_for = [&](const PageListener& l) {
    return "window." + api + "&&window." + api + ".runCallback(" + std::to_string(l.callback) + ",{\"event\":" + name +
           ",\"id\":" + std::to_string(l.id) + ",\"payload\":";
  };
  // Payloads run to many megabytes: each script is written once and moved on, and the last
  // one that needs the payload is written around the payload itself, moved up in place.
  const bool payload_kept = !natives.empty();
  // Three pages and no native listener give two copies, and the third page takes the payload
  // itself. With a native listener all three are copies, because the payload is still needed for
  // the Event.
  const size_t copies = pages.empty() ? 0 : payload_kept ? pages.size() : pages.size() - 1;
  for (size_t i = 0; i < copies; ++i) {
    const std::string head = head_for(pages[i]);
    std::string script;
    script.reserve(head.size() + payload.size() + 2);
    script.append(head).append(payload).append("})");
    // The first failed send ends the delivery: later pages and the native listeners do not get the
    // event.
    if (auto sent = send(pages[i], std::move(script)); !sent) return sent;
  }
  if (!payload_kept) {
    if (pages.empty()) return {};
    std::string script = std::move(payload);
    const std::string head = head_for(pages.back());
    // Reserving for head, payload and the two closing characters first means the text is
    // reallocated at most once.
    script.reserve(head.size() + script.size() + 2);
    script.insert(0, head);
    script.append("})");
    return send(pages.back(), std::move(script));
  }
  const Event delivered{std::string(event), std::move(payload)};
  // Called on the emitting thread with the mutex free, so a listener may itself call listen,
  // unlisten or emit.
  for (const auto& listener : natives) (*listener)(delivered);
  return {};
}

ListenerId App::listen(std::string event, EventListener listener) {
  std::lock_guard lock(registry_mutex_);
  // Both kinds of listener draw from this one counter, so an id names at most one of them and
  // unlisten can search both tables.
  ListenerId id = next_listener_id_++;
  native_listeners_.push_back({id, std::move(event), std::make_shared<EventListener>(std::move(listener))});
  return id;
}

ListenerId App::listen_in_page(WindowId webview, std::string event, std::uint64_t callback) {
  std::lock_guard lock(registry_mutex_);
  ListenerId id = next_listener_id_++;
  page_listeners_.push_back({id, webview, std::move(event), callback});
  return id;
}

void App::unlisten(ListenerId id) {
  std::lock_guard lock(registry_mutex_);
  std::erase_if(native_listeners_, [id](const NativeListener& l) { return l.id == id; });
  std::erase_if(page_listeners_, [id](const PageListener& l) { return l.id == id; });
}

void App::unlisten_in_page(WindowId webview, ListenerId id) {
  std::lock_guard lock(registry_mutex_);
  std::erase_if(page_listeners_, [&](const PageListener& l) { return l.id == id && l.webview == webview; });
}

void App::once_document_started(WindowId webview, std::function<void()> task) {
  std::lock_guard lock(registry_mutex_);
  document_tasks_.emplace_back(webview, std::move(task));
}

// Due tasks are taken out under the lock and run after it, in the order they were registered. A
// task that registers another for the same web view therefore leaves it waiting for the next
// document.
void App::on_document_started(WindowId id) {
  std::vector<std::function<void()>> due;
  {
    // A new document has none of the old one's listeners.
    std::lock_guard lock(registry_mutex_);
    std::erase_if(page_listeners_, [id](const PageListener& l) { return l.webview == id; });
    for (auto it = document_tasks_.begin(); it != document_tasks_.end();) {
      if (it->first == id) {
        due.push_back(std::move(it->second));
        it = document_tasks_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& task : due) task();
}

void App::on_window_closed(WindowId id) {
  bool ends = false;
  {
    std::lock_guard lock(registry_mutex_);
    std::erase_if(page_listeners_, [id](const PageListener& l) { return l.webview == id; });
    // Windows that pages made belong to window "main": closing it ends the program as
    // closing the last window does.
    for (const WindowRecord& w : windows_) ends = ends || (w.id == id && w.label == main_window_label);
    std::erase_if(windows_, [id](const WindowRecord& w) { return w.id == id; });
    ends = ends || windows_.empty();
  }
  // Asked once the lock is released, since the handler may call back into the App.
  if (ends) request_exit(std::nullopt);
}

}  // namespace shell
