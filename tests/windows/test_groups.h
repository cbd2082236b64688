// The test program's groups of checks and the child roles that some of them start.
#pragma once

namespace checks {

void icon_tests();
void registry_tests();
void fatal_tests();
void single_instance_tests();
void version_tests();

// Child roles: what a copy of the test program started by a group does; the result is the
// copy's exit code.
int fatal_child();
int instance_first_child(const wchar_t* report_path);
int instance_later_child();
int instance_probe_child();

}  // namespace checks
