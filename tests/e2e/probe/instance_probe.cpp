// instance-probe <identifier> [args...]: runs the real shell with only the single-instance
// facility. The first copy prints "ready" and then one JSON line per later launch; a later
// copy hands its launch over and ends.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/builder.h"
#include "shell/facilities/single_instance.h"
#include "shell/fatal.h"
#include "shell/platform.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: instance-probe <identifier> [args...]\n");
    return 2;
  }
  shell::ApplicationContext context;
  context.product_config.identifier = argv[1];
  shell::Builder builder;
  builder.facility(
      std::make_unique<shell::SingleInstanceFacility>([](shell::App&, std::vector<std::string> args, std::string cwd) {
        nlohmann::json line = {{"args", args}, {"cwd", cwd}};
        std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        std::fflush(stdout);
      }));
  builder.setup([](shell::App&) -> base::Result<void, std::string> {
    std::printf("ready\n");
    std::fflush(stdout);
    return {};
  });
  auto app = std::move(builder).build(std::move(context), shell::make_platform_backend());
  if (!app) shell::fatal("error while running the probe: " + shell::debug_description(app.error()));
  if (!app.value()) return 0;
  return app.value()->run({});
}
