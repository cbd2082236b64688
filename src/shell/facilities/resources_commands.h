// The "resources" facility: it owns the application's resource table, where the objects
// that pages make live, and its one command releases one of them.
#pragma once

#include "shell/facility.h"
#include "shell/resources.h"

namespace shell {

class ResourcesFacility : public Facility {
 public:
  ResourcesFacility() : Facility("resources") {}
  std::span<const CommandEntry> commands() const override;

  ResourceTable& table() { return table_; }

 private:
  ResourceTable table_;
};

// The table of the application; null when it runs without the resources facility.
ResourceTable* resource_table(const App& app);

}  // namespace shell
