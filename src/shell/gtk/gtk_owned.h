// References to GLib objects kept where g_autoptr cannot go: members and containers.
// Local variables own theirs with g_autoptr and g_autofree.
#pragma once

#include <glib-object.h>

#include <memory>

namespace shell::gtk {

struct UnrefObject {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// One reference to a GObject, given up with its holder; release() hands it to a call that
// takes it over.
template <typename T>
using Owned = std::unique_ptr<T, UnrefObject>;

}  // namespace shell::gtk
