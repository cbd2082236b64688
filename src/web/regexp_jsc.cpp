// web/regexp.h on JavaScriptCore's GLib API. This file is the only one of src/web that sees
// the engine. One context serves the whole process; a lock keeps its users one at a time.
#include <jsc/jsc.h>

#include <mutex>

#include "web/regexp.h"

namespace web::regexp {

namespace {

struct Engine {
  std::mutex mutex;
  JSCContext* context = nullptr;
  JSCValue* constructor = nullptr;  // the context's RegExp
};

Engine& engine() {
  // Made on first use and kept for the life of the process.
  static Engine* const made = [] {
    auto* e = new Engine;
    e->context = jsc_context_new();
    e->constructor = jsc_context_get_value(e->context, "RegExp");
    return e;
  }();
  return *made;
}

JSCValue* new_string(JSCContext* context, std::string_view text) {
  GBytes* bytes = g_bytes_new(text.data(), text.size());
  JSCValue* value = jsc_value_new_string_from_bytes(context, bytes);
  g_bytes_unref(bytes);
  return value;
}

// The pending exception's message, cleared; empty when there is none.
std::string take_exception(JSCContext* context) {
  JSCException* exception = jsc_context_get_exception(context);
  if (!exception) return {};
  const char* message = jsc_exception_get_message(exception);
  std::string text = message && *message ? message : "exception";
  jsc_context_clear_exception(context);
  return text;
}

}  // namespace

struct Compiled {
  JSCValue* value;
  ~Compiled() {
    std::lock_guard<std::mutex> lock(engine().mutex);
    g_object_unref(value);
  }
};

base::Result<Handle, std::string> compile(std::string_view source, bool ignore_case) {
  Engine& e = engine();
  std::lock_guard<std::mutex> lock(e.mutex);
  JSCValue* pattern = new_string(e.context, source);
  JSCValue* flags = jsc_value_new_string(e.context, ignore_case ? "vi" : "v");
  JSCValue* made =
      jsc_value_constructor_call(e.constructor, JSC_TYPE_VALUE, pattern, JSC_TYPE_VALUE, flags, G_TYPE_NONE);
  g_object_unref(pattern);
  g_object_unref(flags);
  std::string error = take_exception(e.context);
  if (!error.empty() || !made || !jsc_value_is_object(made)) {
    if (made) g_object_unref(made);
    return base::fail(error.empty() ? std::string("not a regular expression") : error);
  }
  return Handle(new Compiled{made});
}

bool test(const Compiled& regexp, std::string_view subject) {
  Engine& e = engine();
  std::lock_guard<std::mutex> lock(e.mutex);
  JSCValue* text = new_string(e.context, subject);
  JSCValue* result = jsc_value_object_invoke_method(regexp.value, "test", JSC_TYPE_VALUE, text, G_TYPE_NONE);
  g_object_unref(text);
  const bool failed = !take_exception(e.context).empty();
  const bool matched = !failed && result && jsc_value_to_boolean(result);
  if (result) g_object_unref(result);
  return matched;
}

}  // namespace web::regexp
