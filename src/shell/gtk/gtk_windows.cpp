// Windows with one web view each: the menu bar above the web view, the page scripts in
// the main frame, the size given for the web view's area.
#include <gdk/x11/gdkx.h>

#include "shell/bridge.h"
#include "shell/gtk/gtk_backend.h"
#include "shell/gtk/gtk_menu_model.h"
#include "shell/json_quick_read.h"
#include "shell/page_scripts.h"

namespace shell::gtk {
namespace {

struct WindowContext {
  GtkBackend* backend;
  WindowId id;
  PlatformEvents* events;
  const ShellNames* names;
  WebKitWebView* view;
  // The main frame's current document: the key the shell gave it when it committed, and
  // its address then. A new document gets a new key, so none outlives its document.
  std::string document_key;
  std::string document_uri;
};

std::string random_key() {
  g_autofree gchar* uuid = g_uuid_string_random();
  g_autofree gchar* more = g_uuid_string_random();
  std::string key = std::string(uuid) + more;
  return key;
}

// A property of a message as UTF-8, embedded NULs kept; none when it is not a text. The
// string has `room` bytes to spare after the text.
std::optional<std::string> text_property(JSCValue* message, const char* name, std::size_t room = 0) {
  g_autoptr(JSCValue) value = jsc_value_object_get_property(message, name);
  std::optional<std::string> text;
  if (jsc_value_is_string(value)) {
    g_autoptr(GBytes) bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    text.emplace();
    text->reserve(size + room);
    text->assign(data ? data : "", size);
  }
  return text;
}

void on_document_committed(WindowContext* c) {
  c->document_key = random_key();
  const char* uri = webkit_web_view_get_uri(c->view);
  c->document_uri = uri ? uri : "";
  // Run in the bridge's world of the document that has just committed (or of a later one,
  // which its own commit gives its own key).
  const std::string script = bridge_key_script(c->document_key);
  webkit_web_view_evaluate_javascript(c->view, script.c_str(), static_cast<gssize>(script.size()), bridge_world_name,
                                      nullptr, nullptr, nullptr, nullptr);
  if (c->events->document_started) c->events->document_started(c->id);
}

// Every page command gets its answer here, before the handler returns, so no promise in
// the page is left pending. Messages come only from the bridge's world of the main frame:
// {key, cmd, args}, the arguments as JSON text, read only when the caller has passed.
gboolean on_page_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* c = static_cast<WindowContext*>(data);
  std::string answer = R"({"error":"a page command must be {key, cmd, args}"})";
  if (jsc_value_is_object(value) && c->events->page_message) {
    const char* uri = webkit_web_view_get_uri(c->view);
    PageMessage message;
    message.webview = c->id;
    message.page_url = uri ? uri : "";
    message.document_url = c->document_uri;
    message.command = text_property(value, "cmd").value_or("");
    message.key = text_property(value, "key").value_or("");
    message.expected_key = c->document_key;
    // Room for the JSON reader to read a long text in place.
    message.read_args = [value] { return text_property(value, "args", quick_read_padding).value_or(""); };
    answer = c->events->page_message(message);
  }
  g_autoptr(JSCValue) result = jsc_value_new_string(jsc_value_get_context(value), answer.c_str());
  webkit_script_message_reply_return_value(reply, result);
  return TRUE;
}

// The schemes a web view shows itself; a navigation to any other would replace the page
// with an error page.
bool shown_in_web_view(const char* uri, std::string_view local_scheme) {
  g_autofree gchar* scheme = g_uri_parse_scheme(uri);
  if (!scheme) return true;  // not an absolute URL: WebKit resolves or refuses it itself
  g_autofree gchar* lower = g_ascii_strdown(scheme, -1);
  const std::string_view s = lower;
  const bool shown =
      s == "http" || s == "https" || s == "about" || s == "data" || s == "blob" || s == "file" || s == local_scheme;
  return shown;
}

// A link to a scheme the web view cannot show is never taken: the page stays as it was, and
// a link the user followed goes to the shell, which hands it to the desktop or to the
// program's own link handling.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  auto* c = static_cast<WindowContext*>(data);
  if (!uri || shown_in_web_view(uri, c->names->local_scheme)) return FALSE;
  const std::string url = uri;
  const bool followed = webkit_navigation_action_is_user_gesture(action);
  webkit_policy_decision_ignore(decision);
  if (followed && c->events->link_not_shown) c->events->link_not_shown(c->id, url);
  return TRUE;
}

void add_main_frame_script(WebKitUserContentManager* manager, const std::string& source, const char* world = nullptr) {
  g_autoptr(WebKitUserScript) script =
      world ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr)
            : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
}

// GTK4 cannot place a window; on X11 the X window can be moved once it is mapped.
void center_on_primary_monitor(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  if (!GDK_IS_X11_DISPLAY(display)) return;  // Wayland: the compositor places windows
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (!surface) return;
  GdkMonitor* monitor = gdk_x11_display_get_primary_monitor(display);
  g_autoptr(GdkMonitor) first = nullptr;
  if (!monitor) {
    GListModel* monitors = gdk_display_get_monitors(display);
    if (g_list_model_get_n_items(monitors) == 0) return;
    first = GDK_MONITOR(g_list_model_get_item(monitors, 0));
    monitor = first;
  }
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  // At the first map the surface may not have its size yet; the size asked for is what it gets.
  int width = 0, height = 0;
  gtk_window_get_default_size(window, &width, &height);
  if (width <= 0 || height <= 0) width = gdk_surface_get_width(surface), height = gdk_surface_get_height(surface);
  const int scale = gdk_surface_get_scale_factor(surface);
  XMoveWindow(gdk_x11_display_get_xdisplay(display), gdk_x11_surface_get_xid(surface),
              (area.x + (area.width - width) / 2) * scale, (area.y + (area.height - height) / 2) * scale);
}

}  // namespace

// Gives null for an unknown or closed window, which callers turn into an error. The pointer leads
// into windows_, so it must not be kept past on_window_destroyed, which erases the entry.
GtkBackend::NativeWindow* GtkBackend::find(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

WebKitWebView* GtkBackend::active_view() {
  GtkWindow* active = gtk_application_get_active_window(application_.get());
  for (auto& [id, w] : windows_)
    if (w.window == active) return w.view;
  return nullptr;
}

void GtkBackend::on_window_destroyed(GtkWidget*, gpointer data) {
  auto* context = static_cast<WindowContext*>(data);
  // The entry goes first, so a listener that asks for the open windows no longer finds this one.
  // The context is still valid here, since it is deleted only when the signal connection is
  // released.
  context->backend->windows_.erase(context->id);
  if (context->events->window_closed) context->events->window_closed(context->id);
}

Result<WindowId> GtkBackend::create_window(const WindowSpec& spec) {
  if (!application_) return no_runtime_yet();
  ensure_web_runtime();
  const WindowId id = next_window_id_++;

  g_autoptr(WebKitUserContentManager) scripts = webkit_user_content_manager_new();
  if (!config_.page_scripts.empty())
    add_main_frame_script(scripts, bridge_world_script(config_.names), bridge_world_name);
  for (const std::string& s : config_.page_scripts) add_main_frame_script(scripts, s);
  for (const std::string& s : spec.init_scripts) add_main_frame_script(scripts, s);
  add_editing_keys_script(scripts);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_.get(), "network-session",
                                            network_session_.get(), "user-content-manager", scripts, nullptr));
  keep_one_web_process(view);
  gtk_widget_set_hexpand(GTK_WIDGET(view), TRUE);
  gtk_widget_set_vexpand(GTK_WIDGET(view), TRUE);
  if (spec.min_inner_width || spec.min_inner_height)
    gtk_widget_set_size_request(GTK_WIDGET(view), static_cast<int>(spec.min_inner_width.value_or(-1)),
                                static_cast<int>(spec.min_inner_height.value_or(-1)));

  GtkWidget* bar = gtk_popover_menu_bar_new_from_model(app_menu_.get());
  gtk_widget_set_visible(bar, app_menu_ != nullptr);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append(GTK_BOX(column), bar);
  gtk_box_append(GTK_BOX(column), GTK_WIDGET(view));

  GtkWindow* window = GTK_WINDOW(gtk_window_new());
  gtk_window_set_application(window, application_.get());
  gtk_window_set_title(window, spec.title.c_str());
  gtk_window_set_resizable(window, spec.resizable);
  gtk_window_set_child(window, column);
  add_shortcut_controllers(window, app_menu_shortcuts_);
  // The size given is the web view's; the menu bar comes on top of it.
  int bar_height = 0;
  if (app_menu_) gtk_widget_measure(bar, GTK_ORIENTATION_VERTICAL, -1, nullptr, &bar_height, nullptr, nullptr);
  gtk_window_set_default_size(window, static_cast<int>(spec.inner_width),
                              static_cast<int>(spec.inner_height) + bar_height);

  auto* context = new WindowContext{this, id, &config_.events, &config_.names, view, {}, {}};
  // Registered in the bridge's world only: page script and embedded frames never see it.
  const std::string& handler = config_.names.message_handler;
  webkit_user_content_manager_register_script_message_handler_with_reply(scripts, handler.c_str(), bridge_world_name);
  const std::string signal = "script-message-with-reply-received::" + handler;
  g_signal_connect(scripts, signal.c_str(), G_CALLBACK(&on_page_message), context);
  g_signal_connect_data(
      window, "destroy", G_CALLBACK(&GtkBackend::on_window_destroyed), context,
      [](gpointer data, GClosure*) { delete static_cast<WindowContext*>(data); }, G_CONNECT_DEFAULT);
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     if (event == WEBKIT_LOAD_COMMITTED) on_document_committed(static_cast<WindowContext*>(data));
                     if (event == WEBKIT_LOAD_FINISHED) release_freed_memory_soon();
                   }),
                   context);
  g_signal_connect(view, "decide-policy", G_CALLBACK(&on_decide_policy), context);
  if (spec.centered)
    g_signal_connect(window, "map",
                     G_CALLBACK(+[](GtkWidget* w, gpointer) { center_on_primary_monitor(GTK_WINDOW(w)); }), nullptr);

  windows_[id] = NativeWindow{window, view, bar};
  webkit_web_view_load_uri(view, spec.url.c_str());
  gtk_window_present(window);
  return id;
}

Result<void> GtkBackend::eval_script(WindowId id, const std::string& script) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  webkit_web_view_evaluate_javascript(w->view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  return {};
}

Result<void> GtkBackend::unminimize_window(WindowId id) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(w->window));
  if (surface && GDK_IS_TOPLEVEL(surface) &&
      (gdk_toplevel_get_state(GDK_TOPLEVEL(surface)) & GDK_TOPLEVEL_STATE_MINIMIZED))
    gtk_window_present(w->window);
  return {};
}

Result<void> GtkBackend::show_window(WindowId id) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  gtk_widget_set_visible(GTK_WIDGET(w->window), TRUE);
  return {};
}

Result<void> GtkBackend::focus_window(WindowId id) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  // A later launch's token is the desktop's leave for us to come forward.
  if (!activation_token_.empty()) gtk_window_set_startup_id(w->window, activation_token_.c_str());
  gtk_window_present(w->window);
  gtk_widget_grab_focus(GTK_WIDGET(w->view));
  return {};
}

}  // namespace shell::gtk
