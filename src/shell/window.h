// Windows with one web view each, found by label. A Window is a handle: it stays valid
// after the window has closed, and its requests then fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/error.h"

namespace shell {

class App;

using WindowId = std::uint64_t;

struct WindowSpec {
  std::string label;  // the window's and its web view's label
  std::string url;    // what the web view opens first
  std::string title;
  double inner_width = 800;  // logical pixels, the web view's area
  double inner_height = 600;
  std::optional<double> min_inner_width;
  std::optional<double> min_inner_height;
  bool resizable = true;
  bool centered = true;  // on the primary monitor, where the windowing system lets us place windows
  // Run at the start of every document of the main frame, after the page API bundles.
  std::vector<std::string> init_scripts;
};

class Window {
 public:
  Window(App& app, WindowId id, std::string label) : app_(&app), id_(id), label_(std::move(label)) {}

  WindowId id() const { return id_; }
  const std::string& label() const { return label_; }

  // Hands a script to the web view, which runs it in the page it shows at that moment.
  Result<void> eval(const std::string& script) const;
  Result<void> unminimize() const;
  Result<void> show() const;
  Result<void> set_focus() const;

 private:
  App* app_;
  WindowId id_;
  std::string label_;
};

}  // namespace shell
