/*
 * Checks the context that build_application_context makes from empty asset tables: product
 * settings, package description, page scripts, window icon and asset store. One context is built
 * on first use and read by every test here, so the tests need no order among themselves. Expected
 * values are literals, except the identifier, which is compared with the build setting.
 */
#include "context/application_context.h"

#include <gtest/gtest.h>

#include "build_settings.h"

namespace {

const shell::ApplicationContext& context() {
  // A function-local static is built once, on the first call, and handing it out as const keeps
  // one test from changing what the next one reads.
  static const shell::ApplicationContext c = ordano::build_application_context({});
  return c;
}

TEST(ProductConfig, HoldsTheBuildTimeValues) {
  const shell::ProductConfig& c = context().product_config;
  EXPECT_EQ(c.product_name, "Ordano");
  EXPECT_EQ(c.version, "0.1.0");
  EXPECT_EQ(c.identifier, build_settings::APP_IDENTIFIER);
  // href() gives the serialised URL, so the slash of the root path belongs to the expected text.
  EXPECT_EQ(c.dev_server_url.href(), "http://localhost:1420/");
  EXPECT_EQ(c.frontend_location, "../dist");
  EXPECT_EQ(c.bundle_icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                                      "icons/icon.icns", "icons/icon.ico"}));
  EXPECT_TRUE(c.windows.empty()) << "no window exists until the set-up step makes one";
  EXPECT_TRUE(c.page_script_api);
  EXPECT_FALSE(c.content_security_policy.has_value());
  EXPECT_FALSE(c.dev_content_security_policy.has_value());
  EXPECT_FALSE(c.freeze_prototype);
  EXPECT_FALSE(c.isolation);
}

TEST(ProductConfig, FacilitySettingsHoldOnlyTheDeepLinkSchemes) {
  const auto& settings = context().product_config.facility_settings;
  ASSERT_EQ(settings.size(), 1u);
  // Must hold before the at() below, which throws when the key is missing.
  ASSERT_EQ(settings.count("deep-link"), 1u);
  EXPECT_EQ(settings.at("deep-link").dump(), R"({"desktop":{"schemes":["ordano"]}})");
  for (const char* other : {"opener", "notification", "single-instance"}) EXPECT_EQ(settings.count(other), 0u) << other;
}

TEST(PackageInfo, DescribesTheApplication) {
  const shell::PackageInfo& p = context().package_info;
  EXPECT_EQ(p.name, "Ordano");
  EXPECT_EQ(p.version.to_string(), "0.1.0");
  EXPECT_TRUE(p.version == (shell::SemVer{0, 1, 0, {}, {}}));
  EXPECT_EQ(p.authors, "Kestrane Labs");
  EXPECT_EQ(p.description, "Ordano native desktop wrapper (macOS / Windows)");
  EXPECT_EQ(p.package_name, "ordano-desktop");
}

TEST(ApplicationContext, CarriesThePageScriptsAndTheIcon) {
  // The assertions stop the test before an empty optional is dereferenced or at(0) is asked of an
  // empty list.
  ASSERT_TRUE(context().page_api_scripts.has_value());
  ASSERT_EQ(context().page_api_scripts->size(), 4u);
  EXPECT_NE(context().page_api_scripts->at(0).find("__ORDANO_SHELL__"), std::string_view::npos);
  for (std::string_view script : *context().page_api_scripts) EXPECT_FALSE(script.empty());
  ASSERT_TRUE(context().default_window_icon.has_value());
  EXPECT_EQ(context().default_window_icon->width, 32u);
}

TEST(ApplicationContext, KeepsTheAssetTablesItWasGiven) {
  EXPECT_TRUE(context().asset_store.iterate().empty());
  EXPECT_FALSE(context().asset_store.get("/index.html").has_value());
}

}  // namespace
