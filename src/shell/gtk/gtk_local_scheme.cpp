/*
 * Answers requests for a custom URI scheme by calling a server function and handing its body,
 * status and type to WebKit. Registration moves that function to the heap and gives it to the web
 * context, which passes it back with each request.
 */
#include "shell/gtk/gtk_local_scheme.h"

#include <memory>
#include <string>

namespace shell::gtk {
namespace {

void answer(WebKitURISchemeRequest* request, gpointer data) {
  const auto& serve = *static_cast<LocalServer*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  LocalResponse response = serve(path ? path : "/");

  // The body moves to the heap because WebKit may read it after this function has returned.
  auto* body = new std::vector<std::uint8_t>(std::move(response.body));
  // The vector is deleted when the last reference to the bytes goes. The stream holds its own, so
  // dropping ours at the end of the function leaves the data in place.
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer v) { delete static_cast<std::vector<std::uint8_t>*>(v); }, body);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) reply =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
  webkit_uri_scheme_response_set_content_type(reply, response.mime_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, reply);
}

}  // namespace

void register_local_scheme(WebKitWebContext* context, const std::string& scheme, LocalServer serve) {
  auto* data = new LocalServer(std::move(serve));
  // The last argument frees the server function once the context no longer needs it.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), &answer, data,
                                         [](gpointer d) { delete static_cast<LocalServer*>(d); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace shell::gtk
