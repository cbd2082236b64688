// The asset tables that the build generates from the splash page.
#pragma once

#include "shell/asset_store.h"

namespace ordano {

shell::AssetTables embedded_asset_tables();

}  // namespace ordano
