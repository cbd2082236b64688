/*
 * Checks which embedded asset answers a request path, and how the URL of a local page is built.
 * The table rows share one store over the application's embedded assets; each asks for a path and
 * compares the reply with the asset it names, so a fallback is proved by its content and not just
 * by its status.
 */
#include "shell/local_assets.h"

#include <gtest/gtest.h>

#include "context/embedded_assets.h"
#include "support/fake_app.h"

namespace {

const shell::AssetStore packed{ordano::embedded_asset_tables()};

struct Request {
  const char* path;
  const char* served;  // the asset that answers
  const char* mime;
};

class LocalRequest : public testing::TestWithParam<Request> {};

TEST_P(LocalRequest, IsAnsweredWithTheFallbacks) {
  const Request& r = GetParam();
  shell::LocalResponse response = shell::serve_local_asset(packed, r.path);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.mime_type, r.mime);
  // The lookup is dereferenced unchecked, so a row's "served" must name an asset that the embedded
  // tables hold, hashed names included.
  EXPECT_EQ(response.body, *packed.get(r.served));
}

// "/index" finds its page without the extension, while "/", the empty path and "/jobs/123", which
// name no file, still get the index page with status 200.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, LocalRequest,
    testing::Values(Request{"/index.html", "/index.html", "text/html"}, Request{"/index", "/index.html", "text/html"},
                    Request{"/", "/index.html", "text/html"}, Request{"", "/index.html", "text/html"},
                    Request{"/jobs/123", "/index.html", "text/html"}, Request{"/INDEX.HTML", "/index.html", "text/html"},
                    Request{"/assets/index-f1x7ur3s.js", "/assets/index-f1x7ur3s.js", "text/javascript"},
                    Request{"/assets/index-f1x7ur3s.css", "/assets/index-f1x7ur3s.css", "text/css"},
                    Request{"/brand-mark.png", "/brand-mark.png", "image/png"}));

// With no assets there is no index page to fall back on either, so the reply is a plain-text 404.
TEST(LocalRequest, WithoutAnyPageIsNotFound) {
  shell::AssetStore empty;
  shell::LocalResponse response = shell::serve_local_asset(empty, "/index.html");
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.mime_type, "text/plain");
}

// The leading slash of the path is optional: both forms give exactly one slash after the host.
TEST(LocalUrl, NamesThePageOnTheLocalOrigin) {
  const std::string scheme = test_names().local_scheme;
  EXPECT_EQ(shell::local_url(scheme, "index.html"), "ordano-app://localhost/index.html");
  EXPECT_EQ(shell::local_url(scheme, "/index.html"), "ordano-app://localhost/index.html");
}

}  // namespace
