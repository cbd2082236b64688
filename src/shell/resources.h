// Objects that pages make through page commands (menus, menu items, images) live here under
// a number, the resource id, which the page uses to name them in later commands. The table
// belongs to one application; pages on any thread may reach it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace shell {

using ResourceId = std::uint32_t;

// What the table holds; each kind of resource derives from it.
class Resource {
 public:
  virtual ~Resource() = default;
};

class ResourceTable {
 public:
  // Ids start at 1 and are never given twice, so a closed id never names a newer resource.
  ResourceId add(std::shared_ptr<Resource> resource);

  // The resource of that id, when it is of kind T.
  template <class T>
  std::shared_ptr<T> get(ResourceId id) const {
    return std::dynamic_pointer_cast<T>(find(id));
  }

  // Releases the table's hold on the resource; false when the id names none. Others that
  // still use it (a menu that holds a closed item) keep it alive.
  bool close(ResourceId id);

 private:
  std::shared_ptr<Resource> find(ResourceId id) const;

  mutable std::mutex mutex_;
  std::map<ResourceId, std::shared_ptr<Resource>> resources_;
  ResourceId next_id_ = 1;
};

}  // namespace shell
