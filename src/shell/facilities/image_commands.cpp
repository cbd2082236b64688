// Page arguments (bytes are lists of whole numbers from 0 to 255):
//
//   command     arguments                         result
//   new         {rgba: number[], width, height}   rid; rgba holds width * height * 4 bytes
//   from_bytes  {bytes: number[]}                 rid; PNG, JPEG, ICO and what else the desktop reads
//   from_path   {path}                            rid; a regular file of at most 64 MiB, decoded as from_bytes
//   rgba        {rid}                             text: the bytes red, green, blue, alpha, rows top
//                                                 down, in base64 (a list of numbers would be ten
//                                                 times the size)
//
// Images are at most 2048 × 2048 pixels; encoded ones are judged by their header's size.
//   size        {rid}                             {width, height}
#include "shell/facilities/image_commands.h"

#include "shell/app.h"
#include "shell/facilities/command_args.h"
#include "shell/facilities/page_files.h"
#include "shell/facilities/resources_commands.h"

namespace shell {
namespace {

// This bounds the encoded file, 67,108,864 bytes, before any decoding. The pixel limit is a
// separate bound, since a small file can hold a large picture.
constexpr std::size_t kMaxImageFileBytes = std::size_t{64} * 1024 * 1024;

// Three bytes make 24 bits, read as four 6-bit digits from the top. The bytes 255, 0, 0 give the
// digit values 63, 48, 0, 0, so the text "/wAA".
std::string base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8, padding
  // included.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += {digits[n >> 18], digits[(n >> 12) & 63], digits[(n >> 6) & 63], digits[n & 63]};
  }
  // A single byte left over fills two digits, the second padded with zero bits: 255 becomes
  // "/w==". Two bytes left over fill three: 255, 255 becomes "//8=". With none left, neither
  // branch runs.
  if (i + 1 == bytes.size()) {
    const std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    out += {digits[n >> 18], digits[(n >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out += {digits[n >> 18], digits[(n >> 12) & 63], digits[(n >> 6) & 63], '='};
  }
  return out;
}

// One message serves every way the list can be wrong. An empty list passes here; decoded and
// make_new refuse it in their own terms.
ArgResult<std::vector<std::uint8_t>> bytes_arg(const nlohmann::json& args, std::string_view name) {
  const std::string error = "\"" + std::string(name) + "\" must be a list of whole numbers from 0 to 255";
  auto it = args.find(name);
  if (it == args.end() || !it->is_array()) return base::fail(error);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(it->size());
  for (const nlohmann::json& b : *it) {
    const auto byte = whole_number(b);
    // The range is tested before the cast, which would otherwise turn 256 into 0.
    if (!byte || *byte > 255) return base::fail(error);
    bytes.push_back(static_cast<std::uint8_t>(*byte));
  }
  return bytes;
}

// Last step of all three commands that make an image: the pixels move into a shared resource, and
// its new id is the reply.
CommandResult keep(const CommandCall& call, RgbaImage image) {
  ResourceTable* table = resource_table(call.app);
  if (!table) return base::fail(facility_not_available("resources"));
  return nlohmann::json(table->add(std::make_shared<ImageResource>(std::move(image))));
}

// Common end of from_bytes and from_path. Empty input stops here and never reaches the backend's
// decoder.
CommandResult decoded(const CommandCall& call, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return base::fail("no image in zero bytes");
  auto image = call.app.backend().decode_image(bytes);
  if (!image) return base::fail(image.error());
  return keep(call, std::move(image).value());
}

CommandResult make_new(const CommandCall& call) {
  auto rgba = bytes_arg(call.args, "rgba");
  auto width = index_arg(call.args, "width");
  auto height = index_arg(call.args, "height");
  if (!rgba) return base::fail(rgba.error());
  if (!width) return base::fail(width.error());
  if (!height) return base::fail(height.error());
  // Widened to 64 bits before multiplying: in 32 bits, 65536 × 65536 would wrap to 0.
  const std::uint64_t pixels = std::uint64_t{*width} * *height;
  if (pixels == 0) return base::fail("an image has at least one pixel");
  // Must come before the size test below. With sides of 2^31 the product is 2^62, and four times
  // that wraps to 0 even in 64 bits, so an empty list would match.
  if (pixels > max_image_pixels) return base::fail(too_many_pixels(*width, *height));
  // Exact match only, neither short nor long: 2 × 2 pixels take 16 bytes.
  if (rgba->size() != pixels * 4)
    return base::fail("\"rgba\" holds " + std::to_string(rgba->size()) + " bytes; " + std::to_string(*width) + " × " +
                      std::to_string(*height) + " pixels take " + std::to_string(pixels * 4));
  return keep(call, RgbaImage{std::move(rgba).value(), *width, *height});
}

CommandResult from_bytes(const CommandCall& call) {
  auto bytes = bytes_arg(call.args, "bytes");
  if (!bytes) return base::fail(bytes.error());
  return decoded(call, *bytes);
}

CommandResult from_path(const CommandCall& call) {
  auto path = page_path_arg(call.args, "path");
  if (!path) return base::fail(path.error());
  auto bytes = read_page_file(*path, kMaxImageFileBytes);
  if (!bytes) return base::fail(bytes.error());
  return decoded(call, *bytes);
}

// The shared pointer it returns keeps the image alive for the rest of the command. An absent
// resource table gives the same error as an unknown id.
ArgResult<std::shared_ptr<ImageResource>> image_arg(const CommandCall& call) {
  auto rid = index_arg(call.args, "rid");
  if (!rid) return base::fail(rid.error());
  ResourceTable* table = resource_table(call.app);
  auto image = table ? table->get<ImageResource>(*rid) : nullptr;
  if (!image) return base::fail("no image has the id " + std::to_string(*rid));
  return image;
}

CommandResult rgba(const CommandCall& call) {
  auto image = image_arg(call);
  if (!image) return base::fail(image.error());
  return nlohmann::json(base64((*image)->image.rgba));
}

CommandResult size(const CommandCall& call) {
  auto image = image_arg(call);
  if (!image) return base::fail(image.error());
  return nlohmann::json{{"width", (*image)->image.width}, {"height", (*image)->image.height}};
}

// The argument names listed here are the ones the functions read, so change both together.
const CommandEntry kCommands[] = {
    {"new", {"rgba", "width", "height"}, make_new},
    {"from_bytes", {"bytes"}, from_bytes},
    {"from_path", {"path"}, from_path},
    {"rgba", {"rid"}, rgba},
    {"size", {"rid"}, size},
};

}  // namespace

// The span points into a static table and so stays valid after the call.
std::span<const CommandEntry> ImageFacility::commands() const { return kCommands; }

}  // namespace shell
