/* bare-webview <file or URL>: the least program that shows a page in a WebKitGTK window, the
   yardstick of the desktop program's start-up time and memory. Its pages may post to the
   "bare" message handler, which answers with the message itself: the bare echo that the
   page-command bridge is measured against. */
#include <gtk/gtk.h>
#include <webkit/webkit.h>

static gboolean echo(WebKitUserContentManager* manager, JSCValue* message, WebKitScriptMessageReply* reply,
                     gpointer data) {
  webkit_script_message_reply_return_value(reply, message);
  return TRUE;
}

static void activate(GtkApplication* app, gpointer uri) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_title(GTK_WINDOW(window), "Bare");
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  WebKitUserContentManager* scripts = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(scripts, "bare", NULL);
  g_signal_connect(scripts, "script-message-with-reply-received::bare", G_CALLBACK(echo), NULL);
  WebKitWebView* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", scripts, NULL));
  g_object_unref(scripts);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  webkit_web_view_load_uri(view, uri);
  gtk_window_present(GTK_WINDOW(window));
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  gchar* uri =
      g_uri_is_valid(argv[1], G_URI_FLAGS_NONE, NULL) ? g_strdup(argv[1]) : g_filename_to_uri(argv[1], NULL, NULL);
  if (!uri) return 2;
  GtkApplication* app = gtk_application_new(NULL, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(activate), uri);
  int status = g_application_run(G_APPLICATION(app), 1, argv);
  g_object_unref(app);
  g_free(uri);
  return status;
}
