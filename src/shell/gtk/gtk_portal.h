// The desktop portal, which this program uses none of, and GTK's wait on it at start-up.
#pragma once

namespace shell::gtk {

// GtkApplication makes a proxy of the portal's inhibit interface while it starts, and waits
// up to 25 s for a portal that is installed but does not come up. Asks the portal to start,
// waiting at most limit_ms; when it does not answer in time, this process's later requests
// to start it fail at once, so GTK goes on without the proxy.
void start_portal_or_go_without(int limit_ms);

}  // namespace shell::gtk
