/* bare-webview <file or URL>: the least program that shows a page in a WebKitGTK window, the
   yardstick of the desktop program's start-up time and memory. */
#include <gtk/gtk.h>
#include <webkit/webkit.h>

static void activate(GtkApplication* app, gpointer uri) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_title(GTK_WINDOW(window), "Bare");
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  webkit_web_view_load_uri(view, uri);
  gtk_window_present(GTK_WINDOW(window));
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  gchar* uri = g_uri_is_valid(argv[1], G_URI_FLAGS_NONE, NULL) ? g_strdup(argv[1]) : g_filename_to_uri(argv[1], NULL, NULL);
  if (!uri) return 2;
  GtkApplication* app = gtk_application_new(NULL, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(activate), uri);
  int status = g_application_run(G_APPLICATION(app), 1, argv);
  g_object_unref(app);
  g_free(uri);
  return status;
}
