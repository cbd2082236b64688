#include "shell/asset_store.h"

#include <brotli/encode.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "brotli_stored.h"
#include "context/embedded_assets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty result, not an error. That is why the decoding test
// first asserts that the expected bytes are not empty.
Bytes read_fixture(const std::string& relative) {
  std::ifstream in(std::string(FIXTURE_DIST) + relative, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string sha256_base64(const Bytes& bytes) {
  GChecksum* c = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(c, bytes.data(), static_cast<gssize>(bytes.size()));
  guint8 digest[32];
  // Goes in as the room in the buffer and comes back as the number of bytes written, 32 for
  // SHA-256.
  gsize n = sizeof digest;
  g_checksum_get_digest(c, digest, &n);
  g_checksum_free(c);
  gchar* b64 = g_base64_encode(digest, n);
  std::string out(b64);
  // GLib allocated the text, so it is copied into the string first and released with GLib's own
  // function.
  g_free(b64);
  return out;
}

Bytes compress(const Bytes& input) {
  // The encoder takes this as the capacity of the output and overwrites it with the length used,
  // so the buffer is cut to size afterwards.
  size_t size = BrotliEncoderMaxCompressedSize(input.size()) + 16;
  Bytes out(size);
  EXPECT_TRUE(BrotliEncoderCompress(11, 22, BROTLI_MODE_TEXT, input.size(), input.data(), &size, out.data()));
  out.resize(size);
  return out;
}

// Shared by the tests below; it is const, and they only read from it.
const shell::AssetStore packed{ordano::embedded_asset_tables()};

class PackedFile : public testing::TestWithParam<const char*> {};

TEST_P(PackedFile, DecodesToTheFileThatWasPacked) {
  auto got = packed.get(GetParam());
  ASSERT_TRUE(got.has_value());
  Bytes want = read_fixture(GetParam());
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(*got, want);
}

INSTANTIATE_TEST_SUITE_P(Packer, PackedFile,
                         testing::Values("/index.html", "/assets/index-f1x7ur3s.js", "/assets/index-f1x7ur3s.css",
                                         "/brand-mark.png"));

TEST(Packer, StoresPngUncompressedAndTextCompressed) {
  for (const shell::AssetEntry& e : packed.iterate()) {
    size_t original = read_fixture(std::string(e.path)).size();
    // Text must shrink, but a PNG is already compressed and is stored as it is, so its size can be
    // told exactly.
    if (e.path.ends_with(".png")) {
      EXPECT_EQ(e.bytes.size(), original + 5) << "a stored PNG is its bytes plus the stream's framing";
    } else if (e.path == "/index.html") {
      EXPECT_LT(e.bytes.size(), original);
    }
  }
}

TEST(Packer, IteratesEveryEntryInByteOrderOfPath) {
  std::vector<std::string> paths;
  // Byte order puts ".css" before ".js" and the assets directory before the two files at the root.
  for (const shell::AssetEntry& e : packed.iterate()) paths.emplace_back(e.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/assets/index-f1x7ur3s.css", "/assets/index-f1x7ur3s.js",
                                             "/brand-mark.png", "/index.html"}));
}

TEST(Packer, HashesTheScriptForEveryPage) {
  std::string want = "'sha256-" + sha256_base64(read_fixture("/assets/index-f1x7ur3s.js")) + "'";
  // The second page is not a packed file, yet it gets the same hash: the answer does not depend on
  // the page.
  for (const char* page : {"/index.html", "/anything"}) {
    auto hashes = packed.csp_hashes(page);
    ASSERT_EQ(hashes.size(), 1u);
    EXPECT_EQ(hashes[0].kind, shell::CspHash::Kind::script);
    EXPECT_EQ(hashes[0].source, want);
    // 32 bytes make 44 base64 characters; "sha256-" adds 7 and the two quotes 2, which is 53.
    EXPECT_EQ(hashes[0].source.size(), 53u);
  }
}

class MissingPath : public testing::TestWithParam<const char*> {};

TEST_P(MissingPath, IsAbsent) { EXPECT_FALSE(packed.get(GetParam()).has_value()) << GetParam(); }

// Lookup is by the exact path: no folding of case, no added or dropped slash, and no start page
// standing in for a directory.
INSTANTIATE_TEST_SUITE_P(ExactLookup, MissingPath,
                         testing::Values("index.html", "/INDEX.HTML", "/Index.html", "/index.html/", "/index.htm", "",
                                         "/", "/assets/", "//index.html"));

struct Damage {
  const char* name;
  Bytes (*apply)(Bytes);
};

class DamagedStream : public testing::TestWithParam<Damage> {};

TEST_P(DamagedStream, IsAbsentNotPartial) {
  Bytes text(5000);
  // The seed is fixed, so every run damages the same stream and a failure can be repeated.
  std::mt19937 rng(3);
  for (auto& b : text) b = static_cast<std::uint8_t>('a' + rng() % 26);
  Bytes stored = GetParam().apply(compress(text));
  const shell::AssetEntry entries[] = {{"/a.txt", stored}};
  shell::AssetStore store({entries, {}, {}});
  EXPECT_FALSE(store.get("/a.txt").has_value());
}

INSTANTIATE_TEST_SUITE_P(Decoding, DamagedStream,
                         testing::Values(Damage{"cut_in_half",
                                                [](Bytes b) {
                                                  b.resize(b.size() / 2);
                                                  return b;
                                                }},
                                         Damage{"last_byte_missing",
                                                [](Bytes b) {
                                                  b.pop_back();
                                                  return b;
                                                }},
                                         Damage{"empty", [](Bytes) { return Bytes{}; }},
                                         Damage{"garbage_after_the_stream",
                                                [](Bytes b) {
                                                  b.push_back(0x42);
                                                  return b;
                                                }},
                                         Damage{"corrupted_header",
                                                [](Bytes b) {
                                                  b[0] = 0xff;
                                                  b[1] = 0xff;
                                                  return b;
                                                }}),
                         [](const testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST(Decoding, EveryCallDecodesAfreshIntoItsOwnBuffer) {
  auto a = packed.get("/index.html"), b = packed.get("/index.html");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
  // Both results are alive at once, so different addresses prove separate buffers; a caller may
  // change its copy without touching another's.
  EXPECT_NE(a->data(), b->data());
}

class StoredStream : public testing::TestWithParam<size_t> {};

TEST_P(StoredStream, RoundTripsAnySize) {
  Bytes data(GetParam());
  std::mt19937 rng(11);
  // Random bytes over the full range, so the framing has to hold for any content. For size 0 the
  // loop does nothing, and the result must be present but empty.
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  auto decoded = shell::decode_brotli(brotli_stored(data));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, data);
}

// Sizes around the length-field widths and the 16 MiB meta-block limit.
INSTANTIATE_TEST_SUITE_P(Packer, StoredStream,
                         testing::Values(0, 1, 65536, 65537, 1048576, 1048577, 1249008, (size_t{1} << 24) + 3));

}  // namespace
