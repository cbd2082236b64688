/*
 * Keeps resources by id under one mutex. A lookup copies the shared pointer while holding the
 * lock, so what it returns outlives a close from another thread.
 */
#include "shell/resources.h"

namespace shell {

ResourceId ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  const ResourceId id = next_id_++;
  resources_.emplace(id, std::move(resource));
  return id;
}

std::shared_ptr<Resource> ResourceTable::find(ResourceId id) const {
  std::lock_guard lock(mutex_);
  auto it = resources_.find(id);
  return it == resources_.end() ? nullptr : it->second;
}

bool ResourceTable::close(ResourceId id) {
  std::lock_guard lock(mutex_);
  return resources_.erase(id) > 0;
}

}  // namespace shell
