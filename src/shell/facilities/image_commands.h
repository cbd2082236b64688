// The "image" commands: pages make images (from RGBA bytes, from encoded bytes, from a
// file) that other commands take by resource id, such as a menu item's icon.
#pragma once

#include <memory>

#include "shell/facility.h"
#include "shell/resources.h"
#include "shell/rgba_image.h"

namespace shell {

struct ImageResource : Resource {
  explicit ImageResource(RgbaImage i) : image(std::move(i)) {}
  const RgbaImage image;  // never changes once made, so readers need no lock
};

class ImageFacility : public Facility {
 public:
  ImageFacility() : Facility("image") {}
  std::span<const CommandEntry> commands() const override;
};

}  // namespace shell
