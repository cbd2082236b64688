#include "shell/facilities/single_instance.h"

#include "shell/app.h"

namespace shell {

Result<Started> SingleInstanceFacility::start(App& app) {
  Backend& backend = app.backend();
  Launch self{backend.command_line(), backend.working_directory(), {}};
  auto role = backend.claim_single_instance(
      guard_name(app.context().product_config.identifier), self,
      [this, &app](Launch later) { hand_over(app, std::move(later.args), std::move(later.working_directory)); });
  if (!role) return base::fail(role.error());
  return role.value() == InstanceRole::primary ? Started::running : Started::handed_over;
}

}  // namespace shell
