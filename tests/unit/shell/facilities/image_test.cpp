// The image commands and the release of resources: images made from bytes or files, read
// back by id, gone once closed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

#include <filesystem>
#include <fstream>

#include "support/page_app.h"

namespace {

using page_test::make_page_app;

// Drives the image commands through the bridge of an app on the fake platform: a command makes an
// image and answers an id, and later commands read or close it by that id. Decoding is scripted: a
// test sets decoded_image on the platform first, then sends bytes or a path, and the recorded
// decode_image calls show what reached the decoder. The refusal tests compare whole error texts,
// so a changed wording fails here. The last two tests cover what closing an id does to later
// lookups.
const nlohmann::json kTwoByOne{255, 0, 0, 255, 0, 0, 255, 128};

TEST(Images, NewKeepsTheBytesAndSize) {
  auto test = make_page_app();
  const nlohmann::json rid = test->ok("image|new", {{"rgba", kTwoByOne}, {"width", 2}, {"height", 1}});
  ASSERT_TRUE(rid.is_number_unsigned());
  EXPECT_EQ(test->ok("image|size", {{"rid", rid}}), (nlohmann::json{{"width", 2}, {"height", 1}}));
  // The pixels come back as base64 of the raw RGBA bytes: ff 00 00 gives "/wAA", the next ff 00 00
  // gives "/wAA" again, and the last two bytes ff 80 give "/4A=".
  EXPECT_EQ(test->ok("image|rgba", {{"rid", rid}}), "/wAA/wAA/4A=");
}

TEST(Images, NewRefusesBytesThatDoNotFitTheSize) {
  auto test = make_page_app();
  // Four bytes a pixel: 1 × 1 takes 4, and the 8 given belong to two pixels.
  EXPECT_EQ(test->refused("image|new", {{"rgba", kTwoByOne}, {"width", 1}, {"height", 1}}),
            "\"rgba\" holds 8 bytes; 1 × 1 pixels take 4");
  // Zero bytes do fit 0 × 5 pixels, so the byte count alone would let this through; the empty
  // image needs a check of its own.
  EXPECT_EQ(test->refused("image|new", {{"rgba", nlohmann::json::array()}, {"width", 0}, {"height", 5}}),
            "an image has at least one pixel");
  // The bound on the size is reported before the byte count: no bytes are sent, yet the error
  // speaks of the pixels. The product, 10,000,000,000, does not fit 32 bits, so a narrow
  // multiplication could pass it.
  EXPECT_EQ(test->refused("image|new", {{"rgba", nlohmann::json::array()}, {"width", 100000}, {"height", 100000}}),
            "the image is 100000 × 100000 pixels; at most 4194304 (2048 × 2048) are taken");
}

TEST(Images, FromBytesIsWhatThePlatformDecodes) {
  auto test = make_page_app();
  // Must be set before the command runs. The answer holds these four bytes and not the ones sent,
  // which shows that the pixels come from the decoder.
  test->platform->decoded_image = shell::RgbaImage{{1, 2, 3, 4}, 1, 1};
  const nlohmann::json rid = test->ok("image|from_bytes", {{"bytes", {137, 80, 78, 71}}});
  EXPECT_EQ(test->ok("image|rgba", {{"rid", rid}}), "AQIDBA==");
  EXPECT_EQ(test->platform->calls_starting("decode_image"), (std::vector<std::string>{"decode_image 4 bytes"}));
}

TEST(Images, UndecodableBytesAreTheError) {
  auto test = make_page_app();
  EXPECT_EQ(test->refused("image|from_bytes", {{"bytes", {1, 2, 3}}}), "the bytes are not an image this platform reads");
  EXPECT_EQ(test->refused("image|from_bytes", {{"bytes", nlohmann::json::array()}}), "no image in zero bytes");
}

TEST(Images, FromPathReadsTheWholeFile) {
  const auto file = std::filesystem::temp_directory_path() / ("page-commands-" + std::to_string(::getpid()) + ".png");
  // The explicit length keeps the two trailing NULs, which a plain literal would lose: 8 signature
  // bytes and 2 more make the 10 that the decoder must be handed. The temporary stream closes at
  // the end of the statement, so the file is complete before it is read.
  std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0", 10);
  auto test = make_page_app();
  test->platform->decoded_image = shell::RgbaImage{{9, 9, 9, 9}, 1, 1};
  EXPECT_TRUE(test->ok("image|from_path", {{"path", file.string()}}).is_number_unsigned());
  EXPECT_EQ(test->platform->calls_starting("decode_image"), (std::vector<std::string>{"decode_image 10 bytes"}));
  std::filesystem::remove(file);
  EXPECT_EQ(test->refused("image|from_path", {{"path", file.string()}}),
            "cannot read " + file.string() + ": No such file or directory");
}

// Paths that are no regular file, or too large a one: each a defined error, at once, and the
// platform is never asked to decode anything.
struct UnreadablePath {
  std::string test_name;
  // Either a path used as it is, or "<fifo>" or "<large>", for which the test makes a file when
  // the row runs. "<path>" in the error then stands for that file's name.
  std::string path;
  std::string error;
};

void PrintTo(const UnreadablePath& row, std::ostream* out) { *out << row.test_name; }

class FromPathRefuses : public testing::TestWithParam<UnreadablePath> {};

std::string fifo_path() {
  const auto p = std::filesystem::temp_directory_path() / ("page-commands-fifo-" + std::to_string(::getpid()));
  // A file left under the same process id would make mkfifo fail.
  std::filesystem::remove(p);
  EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
  return p.string();
}

std::string large_file_path() {
  const auto p = std::filesystem::temp_directory_path() / ("page-commands-large-" + std::to_string(::getpid()));
  std::ofstream(p, std::ios::binary).close();
  // One byte over the bound: 64 × 1024 × 1024 + 1 = 67108865.
  std::filesystem::resize_file(p, 64u * 1024 * 1024 + 1);  // sparse: nothing is written
  return p.string();
}

TEST_P(FromPathRefuses, WithItsError) {
  const UnreadablePath& row = GetParam();
  auto test = make_page_app();
  // With an image ready to be decoded, a path that slipped through would be answered with an id
  // and fail the row.
  test->platform->decoded_image = shell::RgbaImage{{9, 9, 9, 9}, 1, 1};
  const std::string path = row.path == "<fifo>" ? fifo_path() : row.path == "<large>" ? large_file_path() : row.path;
  std::string error = row.error;
  if (auto at = error.find("<path>"); at != std::string::npos) error.replace(at, 6, path);
  EXPECT_EQ(test->refused("image|from_path", {{"path", path}}), error);
  EXPECT_TRUE(test->platform->calls_starting("decode_image").empty());
  // Removes just what this row made. Without the condition the test would try to remove "/",
  // "/tmp" or "/dev/zero".
  if (path != row.path) std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Paths, FromPathRefuses,
                         testing::Values(UnreadablePath{"root_folder", "/", "/ is not a regular file"},
                                         UnreadablePath{"tmp_folder", "/tmp", "/tmp is not a regular file"},
                                         UnreadablePath{"fifo_without_writer", "<fifo>", "<path> is not a regular file"},
                                         UnreadablePath{"endless_device", "/dev/zero", "/dev/zero is not a regular file"},
                                         UnreadablePath{"larger_than_64_mib", "<large>",
                                                        "<path> is 67108865 bytes; at most 67108864 are read"},
                                         UnreadablePath{"empty", "", "\"path\" must not be empty"},
                                         UnreadablePath{"nul_inside", std::string("/etc/hostname\0.png", 18),
                                                        "\"path\" must not hold a NUL character"}),
                         page_test::kRowName);

TEST(Images, AnImageLargerThanTheBoundIsRefusedByItsHeader) {
  auto test = make_page_app();
  // The fake's scripted image stands for what the header says: 20000 × 20000.
  test->platform->decoded_image = shell::RgbaImage{{}, 20000, 20000};
  EXPECT_EQ(test->refused("image|from_bytes", {{"bytes", {137, 80, 78, 71}}}),
            "the image is 20000 × 20000 pixels; at most 4194304 (2048 × 2048) are taken");
}

TEST(Images, AnIdOfAnotherKindIsNoImage) {
  auto test = make_page_app();
  const nlohmann::json menu = test->ok("menu|new", {{"kind", "Menu"}});
  // The id exists, but belongs to a menu; a lookup by kind answers as it does for an unknown id.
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

TEST(Resources, ClosedItemStaysInTheMenuThatHoldsIt) {
  auto test = make_page_app();
  const nlohmann::json item =
      test->ok("menu|new", {{"kind", "MenuItem"}, {"options", {{"id", "nav_rota"}, {"text", "Rota"}}}});
  const nlohmann::json menu = test->ok("menu|new", {{"kind", "Submenu"}, {"options", {{"items", {item["rid"]}}}}});
  // Closing takes away the id, not the object: the submenu still lists the item, with its old rid,
  // while a command on that rid fails.
  test->ok("resources|close", {{"rid", item["rid"]}});
  EXPECT_EQ(test->ok("menu|items", {{"rid", menu["rid"]}}), nlohmann::json::array({item}));
  EXPECT_EQ(test->refused("menu|text", {{"rid", item["rid"]}}), "no menu object has the id " + item["rid"].dump());
}

}  // namespace
