// The Windows layer's test program. Without arguments it runs every check and reports each
// on its own line; with a role it plays one part of a check, or registers the URL scheme as
// the first copy of the program would (scripts/test-windows reads the registry back).
#include <windows.h>

#include <cstdio>
#include <string_view>

#include "build_settings.h"
#include "check.h"
#include "shell/win/win_scheme_registration.h"
#include "test_groups.h"

int wmain(int argc, wchar_t** argv) {
  const std::wstring_view role = argc > 1 ? argv[1] : L"";
  if (role.empty()) {
    checks::icon_tests();
    checks::registry_tests();
    checks::fatal_tests();
    checks::single_instance_tests();
    checks::version_tests();
    return checks::failures() == 0 ? 0 : 1;
  }
  if (role == L"register") {
    auto registered = shell::win::register_url_scheme("ordano", build_settings::APP_IDENTIFIER);
    if (!registered) std::fprintf(stderr, "register: %s\n", registered.error().c_str());
    return registered ? 0 : 1;
  }
  if (role == L"fatal") return checks::fatal_child();
  if (role == L"instance-first" && argc > 2) return checks::instance_first_child(argv[2]);
  if (role == L"instance-later") return checks::instance_later_child();
  if (role == L"instance-probe") return checks::instance_probe_child();
  std::fprintf(stderr, "unknown role\n");
  return 2;
}
