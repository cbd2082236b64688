#include "shell/facilities/opener.h"

#include "shell/app.h"

namespace shell {

Result<void> OpenerFacility::open_url(const std::string& url) {
  if (!app_) return error("the opener has not started");
  return app_->backend().open_url(url);
}

}  // namespace shell
