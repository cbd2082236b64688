/* bare-message <file>: the least program whose page sends script messages with replies to
   WebKitGTK's UI process, the yardstick of the page-command round trip. The page's message
   "done:<text>" is written to standard output and ends the program; every other message is
   answered with itself. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <webkit/webkit.h>

static gboolean on_message(WebKitUserContentManager* manager, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer app) {
  (void)manager;
  char* text = jsc_value_to_string(value);
  if (strncmp(text, "done:", 5) == 0) {
    printf("%s\n", text + 5);
    fflush(stdout);
    g_application_quit(G_APPLICATION(app));
  }
  /* A large message is answered with its length, as a refusal is short. */
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), strlen(text) > 1000000 ? "big" : text);
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  g_free(text);
  return TRUE;
}

static void activate(GtkApplication* app, gpointer uri) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_title(GTK_WINDOW(window), "Bare");
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  g_signal_connect(manager, "script-message-with-reply-received::echo", G_CALLBACK(on_message), app);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "echo", NULL);
  WebKitWebView* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", manager, NULL));
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  webkit_web_view_load_uri(view, uri);
  gtk_window_present(GTK_WINDOW(window));
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  gchar* uri = g_filename_to_uri(argv[1], NULL, NULL);
  if (!uri) return 2;
  GtkApplication* app = gtk_application_new(NULL, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(activate), uri);
  g_application_hold(G_APPLICATION(app));
  int status = g_application_run(G_APPLICATION(app), 1, argv);
  g_object_unref(app);
  g_free(uri);
  return status;
}
