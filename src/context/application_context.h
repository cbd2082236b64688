// Builds the application context: the product configuration, the package information, the
// asset store, the page-side script bundles and the default window icon.
#pragma once

#include "shell/context.h"

namespace ordano {

// Every value is fixed at build time but the icon; the builder reads nothing from the
// environment or the command line. A built-in value that does not parse is fatal.
shell::ApplicationContext build_application_context(shell::AssetTables assets);

shell::ProductConfig make_product_config();
// The names under which the shell shows this program to the desktop and to its pages.
shell::ShellNames make_shell_names();
shell::PackageInfo make_package_info();

}  // namespace ordano
