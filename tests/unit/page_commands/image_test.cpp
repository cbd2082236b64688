// The image commands and the release of resources: images made from bytes or files, read
// back by id, gone once closed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "page_app.h"

namespace {

using page_test::make_page_app;

// Creates images from raw pixels, encoded bytes or a file, and uses the returned resource id to
// read them back or to close them. Commands go straight to the facility through ok() and
// refused(), past the bridge, and the fake platform stands in for the image decoder. The constant
// holds two pixels of four bytes, so its 8 bytes fit a size of 2 × 1.
const nlohmann::json kTwoByOne{255, 0, 0, 255, 0, 0, 255, 128};

TEST(Images, NewKeepsTheBytesAndSize) {
  auto test = make_page_app();
  const nlohmann::json rid = test->ok("image|new", {{"rgba", kTwoByOne}, {"width", 2}, {"height", 1}});
  // Stops the test here if creation failed, because ok() then returns null and the later calls
  // would have no id to send.
  ASSERT_TRUE(rid.is_number_unsigned());
  EXPECT_EQ(test->ok("image|size", {{"rid", rid}}), (nlohmann::json{{"width", 2}, {"height", 1}}));
  EXPECT_EQ(test->ok("image|rgba", {{"rid", rid}}), kTwoByOne);
}

TEST(Images, NewRefusesBytesThatDoNotFitTheSize) {
  auto test = make_page_app();
  EXPECT_EQ(test->refused("image|new", {{"rgba", kTwoByOne}, {"width", 1}, {"height", 1}}),
            "\"rgba\" holds 8 bytes; 1 × 1 pixels take 4");
  // Zero bytes do match 0 × 5 pixels, so a check of the byte count alone would let this through;
  // the limits on the size have to catch it.
  EXPECT_EQ(test->refused("image|new", {{"rgba", nlohmann::json::array()}, {"width", 0}, {"height", 5}}),
            "an image is 1 to 8192 × 8192 pixels");
  // Here the byte count is wrong too, yet the size is the error reported: the limits come first,
  // before a product such as 100000 × 100000 × 4 = 40000000000 matters.
  EXPECT_EQ(test->refused("image|new", {{"rgba", nlohmann::json::array()}, {"width", 100000}, {"height", 100000}}),
            "an image is 1 to 8192 × 8192 pixels");
}

TEST(Images, FromBytesIsWhatThePlatformDecodes) {
  auto test = make_page_app();
  // The fake hands out this image as the result of decoding, so pixels that differ from the bytes
  // sent show that the decoder's output is what gets stored.
  test->platform->decoded_image = shell::RgbaImage{{1, 2, 3, 4}, 1, 1};
  const nlohmann::json rid = test->ok("image|from_bytes", {{"bytes", {137, 80, 78, 71}}});
  EXPECT_EQ(test->ok("image|rgba", {{"rid", rid}}), (nlohmann::json{1, 2, 3, 4}));
  EXPECT_EQ(test->platform->calls_starting("decode_image"), (std::vector<std::string>{"decode_image 4 bytes"}));
}

// No decoded_image is set, so the fake decodes nothing. An empty list has an error text of its
// own.
TEST(Images, UndecodableBytesAreTheError) {
  auto test = make_page_app();
  EXPECT_EQ(test->refused("image|from_bytes", {{"bytes", {1, 2, 3}}}), "the bytes are not an image this platform reads");
  EXPECT_EQ(test->refused("image|from_bytes", {{"bytes", nlohmann::json::array()}}), "no image in zero bytes");
}

TEST(Images, FromPathReadsTheWholeFile) {
  // The process id in the name keeps test processes that run at the same time from sharing the
  // file.
  const auto file = std::filesystem::temp_directory_path() / ("page-commands-" + std::to_string(::getpid()) + ".png");
  // The length of 10 is given because the text ends in two NUL bytes, which a plain C string would
  // lose. The temporary stream closes at the end of the statement, so the file is complete before
  // it is read.
  std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0", 10);
  auto test = make_page_app();
  test->platform->decoded_image = shell::RgbaImage{{9, 9, 9, 9}, 1, 1};
  EXPECT_TRUE(test->ok("image|from_path", {{"path", file.string()}}).is_number_unsigned());
  EXPECT_EQ(test->platform->calls_starting("decode_image"), (std::vector<std::string>{"decode_image 10 bytes"}));
  std::filesystem::remove(file);
  EXPECT_EQ(test->refused("image|from_path", {{"path", file.string()}}), "cannot read " + file.string());
}

// The id is in use, but by a menu, so it is refused just like an id that was never given out.
TEST(Images, AnIdOfAnotherKindIsNoImage) {
  auto test = make_page_app();
  const nlohmann::json menu = test->ok("menu|new", {{"kind", "Menu"}});
  EXPECT_EQ(test->refused("image|size", {{"rid", menu["rid"]}}), "no image has the id " + menu["rid"].dump());
}

TEST(Resources, CloseReleasesTheIdForGood) {
  auto test = make_page_app();
  const nlohmann::json rid = test->ok("image|new", {{"rgba", kTwoByOne}, {"width", 2}, {"height", 1}});
  EXPECT_TRUE(test->ok("resources|close", {{"rid", rid}}).is_null());
  EXPECT_EQ(test->refused("image|size", {{"rid", rid}}), "no image has the id " + rid.dump());
  EXPECT_EQ(test->refused("resources|close", {{"rid", rid}}), "no resource has the id " + rid.dump());
  // A later resource never takes a closed id.
  EXPECT_NE(test->ok("image|new", {{"rgba", kTwoByOne}, {"width", 2}, {"height", 1}}), rid);
}

// Closing ends the lookup by id, not the life of the item: the submenu still lists the same
// reference, closed rid included, while a command on that rid is refused.
TEST(Resources, ClosedItemStaysInTheMenuThatHoldsIt) {
  auto test = make_page_app();
  const nlohmann::json item = test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"id", "nav_rota"}, {"text", "Rota"}}}});
  const nlohmann::json menu = test->ok("menu|new", {{"kind", "Submenu"}, {"options", {{"items", {item["rid"]}}}}});
  test->ok("resources|close", {{"rid", item["rid"]}});
  EXPECT_EQ(test->ok("menu|items", {{"rid", menu["rid"]}}), (nlohmann::json{item}));
  EXPECT_EQ(test->refused("menu|text", {{"rid", item["rid"]}}), "no menu object has the id " + item["rid"].dump());
}

}  // namespace
