/*
 * Feeds icon groups built in memory by icon_group() and gradient() to load_default_window_icon()
 * and checks the size and RGBA bytes it returns, or that it returns nothing. The checks lean on
 * gradient(): its colours follow from the pixel index, so swapped channels or flipped rows show
 * up, and its mask hides one pixel in three, so mask alpha differs from stored alpha.
 * Parameterised suites cover the choice of source image and unusable groups, and the last test
 * loads the program's embedded icon group.
 */
#include "context/default_window_icon.h"

#include <gtest/gtest.h>

#include "ico_writer.h"

namespace {

using ordano::load_default_window_icon;

TEST(DefaultWindowIcon, KeepsItsOwnAlphaAndTurnsBgraIntoRgba) {
  auto icon = load_default_window_icon(icon_group({gradient(32, 200)}), 32);
  ASSERT_TRUE(icon.has_value());
  ASSERT_EQ(icon->width, 32u);
  ASSERT_EQ(icon->height, 32u);
  ASSERT_EQ(icon->rgba.size(), 32u * 32 * 4);
  // Pixels 0 and 1023 are multiples of 3, so the mask marks them transparent, yet alpha must stay
  // 200. Colours wrap at 256: pixel 100 has red 300 - 256 = 44.
  for (std::uint32_t i : {0u, 1u, 100u, 1023u}) {
    EXPECT_EQ(icon->rgba[i * 4 + 0], static_cast<std::uint8_t>(3 * i)) << "red of pixel " << i;
    EXPECT_EQ(icon->rgba[i * 4 + 1], static_cast<std::uint8_t>(2 * i));
    EXPECT_EQ(icon->rgba[i * 4 + 2], static_cast<std::uint8_t>(i));
    EXPECT_EQ(icon->rgba[i * 4 + 3], 200) << "the mask is not read when any alpha is set";
  }
}

TEST(DefaultWindowIcon, TakesAlphaFromTheMaskWhenEveryAlphaIsZero) {
  auto icon = load_default_window_icon(icon_group({gradient(32, 0)}), 32);
  ASSERT_TRUE(icon.has_value());
  for (std::uint32_t i = 0; i < 32 * 32; ++i)
    ASSERT_EQ(icon->rgba[i * 4 + 3], i % 3 == 0 ? 0 : 255)
        << "pixel " << i << ": opaque exactly where the mask is black";
}

TEST(DefaultWindowIcon, RowsComeTopDown) {
  // The fixture stores its rows bottom-up. Without a flip, row 1 would hold row 14, whose first
  // pixel is 224 with red 672 mod 256 = 160.
  FixtureImage image = gradient(16, 255);
  auto icon = load_default_window_icon(icon_group({image}), 16);
  ASSERT_TRUE(icon.has_value());
  // Pixel (x 0, y 1) is pixel 16 of the fixture, whose red is 48.
  EXPECT_EQ(icon->rgba[16 * 4], 48);
}

TEST(DefaultWindowIcon, ReadsTwentyFourBitImagesWithTheirMask) {
  FixtureImage image = gradient(16, 0);
  // At this depth bitmap_of() drops the alpha byte, so opacity can come from the mask alone: pixel
  // 1 is unmasked, pixel 3 is masked.
  image.bits = 24;
  auto icon = load_default_window_icon(icon_group({image}), 16);
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->rgba[1 * 4 + 0], 3);
  EXPECT_EQ(icon->rgba[1 * 4 + 3], 255);
  EXPECT_EQ(icon->rgba[3 * 4 + 3], 0);
}

struct SizeCase {
  const char* name;
  int system_size;
  std::uint32_t want_size;
  std::uint8_t want_alpha;  // each fixture image carries its own size as alpha
};

class IconSize : public testing::TestWithParam<SizeCase> {};

TEST_P(IconSize, HasExactlyTheSystemSizeFromTheBestImage) {
  std::vector<FixtureImage> images;
  // Alpha equal to the image size makes rgba[3] tell which image was the source. It is uniform
  // within an image, so scaling 64 down to 48 must still give alpha 64.
  for (std::uint32_t s : {16u, 32u, 64u}) images.push_back(gradient(s, static_cast<std::uint8_t>(s)));
  auto icon = load_default_window_icon(icon_group(images), GetParam().system_size);
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->width, GetParam().want_size);
  EXPECT_EQ(icon->height, GetParam().want_size);
  EXPECT_EQ(icon->rgba.size(), size_t{GetParam().want_size} * GetParam().want_size * 4);
  EXPECT_EQ(icon->rgba[3], GetParam().want_alpha);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconSize,
                         testing::Values(SizeCase{"exact_16", 16, 16, 16}, SizeCase{"exact_32", 32, 32, 32},
                                         SizeCase{"zero_means_32", 0, 32, 32}, SizeCase{"negative_means_32", -4, 32, 32},
                                         SizeCase{"scaled_down_from_the_next_larger", 48, 48, 64},
                                         SizeCase{"scaled_up_from_the_largest", 128, 128, 64},
                                         SizeCase{"smaller_than_all", 8, 8, 16}),
                         [](const testing::TestParamInfo<SizeCase>& p) { return std::string(p.param.name); });

struct Broken {
  const char* name;
  std::vector<std::uint8_t> group;
};

class NoIcon : public testing::TestWithParam<Broken> {};

TEST_P(NoIcon, LeavesTheIconEmpty) { EXPECT_FALSE(load_default_window_icon(GetParam().group, 32).has_value()); }

// Keep must not exceed the group's length, because resize() would then append zeros instead of
// cutting.
std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> group, size_t keep) {
  group.resize(keep);
  return group;
}

FixtureImage monochrome() {
  FixtureImage image = gradient(32, 0);
  image.bits = 1;
  return image;
}

FixtureImage png_only() {
  FixtureImage image;
  image.size = 32;
  image.png = true;
  return image;
}

// An 8-bit image whose header claims 2^30 + 1 palette entries: four times that is 4 in 32 bits.
std::vector<std::uint8_t> palette_past_the_end() {
  std::vector<std::uint8_t> group = icon_group({gradient(32, 0)});
  // The bit count sits 6 bytes into the directory entry and again 14 bytes into the bitmap header.
  // Both are set to 8 so they agree, which leaves the palette count at offset 32 as the impossible
  // value.
  const size_t directory_bits = 6 + 6, bitmap = 6 + 16;
  group[directory_bits] = 8;
  group[bitmap + 14] = 8;
  std::vector<std::uint8_t> count;
  put32(count, 0x40000001);
  std::copy(count.begin(), count.end(), group.begin() + bitmap + 32);
  return group;
}

// The cut at 12 bytes leaves 6 of the entry's 16 bytes. The cut at 162 leaves 100 pixel bytes,
// less than one 128-byte row.
INSTANTIATE_TEST_SUITE_P(
    Failures, NoIcon,
    testing::Values(Broken{"empty", {}}, Broken{"not_an_icon_group", {'h', 'e', 'l', 'l', 'o', '!', 0, 0}},
                    Broken{"no_images", icon_group({})}, Broken{"monochrome", icon_group({monochrome()})},
                    Broken{"only_compressed_images", icon_group({png_only()})},
                    Broken{"alpha_all_zero_and_no_mask", icon_group({gradient(32, 0, false)})},
                    Broken{"directory_cut_short", truncated(icon_group({gradient(32, 255)}), 12)},
                    Broken{"pixels_cut_short", truncated(icon_group({gradient(32, 255)}), 6 + 16 + 40 + 100)},
                    Broken{"palette_larger_than_the_image", palette_past_the_end()}),
    [](const testing::TestParamInfo<Broken>& p) { return std::string(p.param.name); });

TEST(DefaultWindowIcon, TheProgramsOwnIconGroupGivesAVisibleIcon) {
  for (int size : {32, 48}) {
    auto icon = load_default_window_icon(ordano::embedded_icon_group(), size);
    ASSERT_TRUE(icon.has_value()) << size;
    EXPECT_EQ(icon->width, static_cast<std::uint32_t>(size));
    size_t opaque = 0;
    // Index 3 is the first alpha byte. The limit below divides by 4 bytes a pixel, then by 4 for
    // the quarter: 256 of 1024 pixels at size 32.
    for (size_t i = 3; i < icon->rgba.size(); i += 4) opaque += icon->rgba[i] > 0;
    EXPECT_GT(opaque, icon->rgba.size() / 4 / 4) << "at least a quarter of the icon is drawn";
  }
}

}  // namespace
