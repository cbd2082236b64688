// The window requests of the page commands: the title, maximizing, the web inspector.
#include "shell/gtk/gtk_backend.h"

namespace shell::gtk {

Result<void> GtkBackend::set_window_title(WindowId id, const std::string& title) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  gtk_window_set_title(w->window, title.c_str());
  return {};
}

// Only maximizing depends on the window being resizable. A fixed-size window that is maximized can
// still be restored; one that is not stays as it is, and the call still succeeds.
Result<void> GtkBackend::toggle_maximize_window(WindowId id) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  if (gtk_window_is_maximized(w->window))
    gtk_window_unmaximize(w->window);
  else if (gtk_window_get_resizable(w->window))
    gtk_window_maximize(w->window);
  return {};
}

Result<void> GtkBackend::toggle_devtools(WindowId id) {
  NativeWindow* w = find(id);
  if (!w) return no_such_window();
  WebKitSettings* settings = webkit_web_view_get_settings(w->view);
  // WebKit offers the inspector only while developer extras are enabled, so this comes before
  // showing it.
  webkit_settings_set_enable_developer_extras(settings, TRUE);
  WebKitWebInspector* inspector = webkit_web_view_get_inspector(w->view);
  // WebKit has no "is it open" question; the inspector's own "closed" signal keeps the mark.
  if (!g_object_get_data(G_OBJECT(inspector), "shell-inspector-watched")) {
    // Both marks live on the inspector object and go away with it. This one keeps later toggles
    // from connecting the handler again.
    g_object_set_data(G_OBJECT(inspector), "shell-inspector-watched", GINT_TO_POINTER(1));
    g_signal_connect(inspector, "closed", G_CALLBACK(+[](WebKitWebInspector* i, gpointer) {
                       g_object_set_data(G_OBJECT(i), "shell-inspector-open", nullptr);
                     }),
                     nullptr);
  }
  // The first toggle shows the inspector and sets the mark, the second closes it and clears the
  // mark. If the user closes it in between, the signal has cleared the mark, so the second toggle
  // shows it again.
  if (g_object_get_data(G_OBJECT(inspector), "shell-inspector-open")) {
    webkit_web_inspector_close(inspector);
    g_object_set_data(G_OBJECT(inspector), "shell-inspector-open", nullptr);
  } else {
    webkit_web_inspector_show(inspector);
    g_object_set_data(G_OBJECT(inspector), "shell-inspector-open", GINT_TO_POINTER(1));
  }
  return {};
}

}  // namespace shell::gtk
