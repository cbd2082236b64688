/*
 * Checks which environment settings are chosen for software rendering, given whether there is a
 * render node and which variables the user has already set. The user's variables come from a set
 * in each row through a callback, so the result does not hang on the environment the test runs in.
 */
#include "shell/software_rendering.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using shell::EnvironmentSetting;
using shell::software_rendering_settings;

struct Case {
  const char* name;
  bool render_node;
  std::set<std::string_view> user_set;
  std::vector<EnvironmentSetting> expected;
};

// The expected settings are built from these three. The vectors are compared in order: the DMA-BUF
// setting first, then GDK_DEBUG, then GSK_RENDERER.
const EnvironmentSetting no_dmabuf{"WEBKIT_DISABLE_DMABUF_RENDERER", "1", false};
const EnvironmentSetting gl_off{"GDK_DEBUG", "gl-disable", true};
const EnvironmentSetting cairo{"GSK_RENDERER", "cairo", true};

class SoftwareRendering : public testing::TestWithParam<Case> {};

TEST_P(SoftwareRendering, ChoosesOnlyWhatTheUserLeftOpen) {
  const Case& c = GetParam();
  auto settings = software_rendering_settings(c.render_node, [&](std::string_view n) { return c.user_set.contains(n); });
  EXPECT_EQ(settings, c.expected);
}

// With a render node nothing is set. Without one there are two separate choices: either WEBKIT
// DMA-BUF variable drops no_dmabuf alone, while a user's GSK_RENDERER or one of the GDK variables
// drops gl_off and cairo together, never just one of them.
INSTANTIATE_TEST_SUITE_P(
    Machines, SoftwareRendering,
    testing::Values(
        Case{"GpuKeepsGlAndDmaBuf", true, {}, {}},
        Case{"GpuWhateverTheUserSet", true, {"GDK_DEBUG", "WEBKIT_DISABLE_DMABUF_RENDERER"}, {}},
        Case{"SoftwareGlTurnsBothOff", false, {}, {no_dmabuf, gl_off, cairo}},
        Case{"UserRendererWins", false, {"GSK_RENDERER"}, {no_dmabuf}},
        Case{"UserDebugFlagsAreNotAddedTo", false, {"GDK_DEBUG"}, {no_dmabuf}},
        Case{"UserDisabledFeaturesWin", false, {"GDK_DISABLE"}, {no_dmabuf}},
        Case{"UserGlDisableListWins", false, {"GDK_GL_DISABLE"}, {no_dmabuf}},
        Case{"UserGlFlagsWin", false, {"GDK_GL"}, {no_dmabuf}},
        Case{"UserDmaBufChoiceWins", false, {"WEBKIT_DISABLE_DMABUF_RENDERER"}, {gl_off, cairo}},
        Case{"UserForcedDmaBufWins", false, {"WEBKIT_FORCE_DMABUF_RENDERER"}, {gl_off, cairo}},
        Case{"UnrelatedVariablesChangeNothing", false, {"GTK_THEME", "WEBKIT_DEBUG"}, {no_dmabuf, gl_off, cairo}}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
