// Page arguments:
//
//   command  arguments  result
//   close    {rid}      null; the id names nothing from then on (an unknown id is an error)
#include "shell/facilities/resources_commands.h"

#include "shell/app.h"
#include "shell/facilities/command_args.h"

namespace shell {
namespace {

CommandResult close(const CommandCall& call) {
  auto rid = index_arg(call.args, "rid");
  if (!rid) return base::fail(rid.error());
  ResourceTable* table = resource_table(call.app);
  if (!table || !table->close(*rid)) return base::fail("no resource has the id " + std::to_string(*rid));
  return nlohmann::json(nullptr);
}

const CommandEntry kCommands[] = {
    {"close", {"rid"}, close},
};

}  // namespace

std::span<const CommandEntry> ResourcesFacility::commands() const { return kCommands; }

ResourceTable* resource_table(const App& app) {
  auto* facility = app.facility_as<ResourcesFacility>("resources");
  return facility ? &facility->table() : nullptr;
}

}  // namespace shell
