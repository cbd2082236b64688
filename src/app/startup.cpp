/*
 * Assembles the shell and runs it to its end. configure_shell registers the facilities and
 * callbacks, run_application makes the application context on a thread of its own, builds the
 * application from both and enters the event loop, whose result becomes the return value.
 */
#include "app/startup.h"

#include <optional>

#include "app/context_thread.h"
#include "app/deep_links.h"
#include "app/menu_routing.h"
#include "app/setup.h"
#include "context/application_context.h"
#include "shell/facilities/deep_link.h"
#include "shell/facilities/notification.h"
#include "shell/facilities/opener.h"
#include "shell/facilities/single_instance.h"
#include "shell/fatal.h"

namespace ordano {

// Nothing registered here runs yet; the callbacks are only stored in the builder.
shell::Builder configure_shell() {
  shell::Builder builder;
  builder.facility(std::make_unique<shell::OpenerFacility>());
  builder.facility(std::make_unique<shell::NotificationFacility>());
  builder.facility(std::make_unique<shell::DeepLinkFacility>());
  builder.facility(std::make_unique<shell::SingleInstanceFacility>(&on_second_instance));
  builder.setup(&setup_app);
  builder.on_menu_event(&handle_menu_event);
  return builder;
}

// Supplies the real thread starter; the other overload accepts a different one.
int run_application(std::unique_ptr<shell::Backend> backend, shell::AssetTables assets) {
  return run_application(std::move(backend), assets, &run_on_thread_and_join);
}

int run_application(std::unique_ptr<shell::Backend> backend, shell::AssetTables assets,
                    const ThreadStarter& start_thread) {
  shell::Builder builder = configure_shell();

  std::optional<shell::ApplicationContext> context;
  // The job writes to the local context by reference, so a starter must finish the job before it
  // reports success. The context is dereferenced below without a further check.
  auto started = start_thread(context_thread_name, context_thread_stack_bytes,
                              [&] { context = build_application_context(assets); });
  if (!started) shell::fatal("unable to create thread with 8MiB stack: " + started.error());

  auto app = std::move(builder).build(std::move(*context), std::move(backend));
  if (!app) fail_to_run(app.error());
  if (!app.value()) return 0;  // this launch was handed to the running copy
  return app.value()->run([](shell::App&, shell::RunEvent&) {});
}

}  // namespace ordano
