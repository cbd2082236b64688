// A small application context for shell tests.
#pragma once

#include "shell/context.h"
#include "shell/window.h"

// The names the application hands to the shell, as it gives them.
inline shell::ShellNames test_names() {
  shell::ShellNames names;
  names.program = "Ordano desktop";
  names.local_scheme = "ordano-app";
  names.data_folder = "ordano-desktop";
  names.program_file = "ordano-desktop";
  names.message_handler = "ordano";
  names.page_api = "__ORDANO_SHELL__";
  names.bridge_events = "ordano-bridge";
  return names;
}

inline shell::ApplicationContext test_context(std::string identifier = "app.ordano.test") {
  shell::ApplicationContext context;
  context.product_config.identifier = std::move(identifier);
  context.product_config.shell_names = test_names();
  return context;
}

// Sets label and URL only. Tests that open several windows need a different label for each.
inline shell::WindowSpec window_labelled(std::string label, std::string url = "ordano-app://localhost/index.html") {
  shell::WindowSpec spec;
  spec.label = std::move(label);
  spec.url = std::move(url);
  return spec;
}
