// A small application context for shell tests.
#pragma once

#include "shell/context.h"
#include "shell/window.h"

// Sets only the identifier; the other settings keep their defaults.
inline shell::ApplicationContext test_context(std::string identifier = "app.ordano.test") {
  shell::ApplicationContext context;
  context.product_config.identifier = std::move(identifier);
  return context;
}

// Sets label and URL only. Tests that open several windows need a different label for each.
inline shell::WindowSpec window_labelled(std::string label, std::string url = "ordano-app://localhost/index.html") {
  shell::WindowSpec spec;
  spec.label = std::move(label);
  spec.url = std::move(url);
  return spec;
}
