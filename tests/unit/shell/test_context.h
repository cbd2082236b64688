// A small application context for shell tests.
#pragma once

#include "shell/context.h"

inline shell::ApplicationContext test_context(std::string identifier = "app.ordano.test") {
  shell::ApplicationContext context;
  context.product_config.identifier = std::move(identifier);
  return context;
}
