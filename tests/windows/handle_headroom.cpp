#include "handle_headroom.h"

namespace checks {
namespace {

// Far above the tables of Wine (65536 GDI, 32768 USER) and the default quotas of Windows.
constexpr size_t fill_limit = 200000;

HBITMAP make_bitmap() { return CreateBitmap(1, 1, 1, 1, nullptr); }

}  // namespace

HandleHeadroom::HandleHeadroom(int headroom) : headroom_(headroom) {
  while (bitmaps_.size() < fill_limit)
    if (HBITMAP b = make_bitmap())
      bitmaps_.push_back(b);
    else
      break;
  while (menus_.size() < fill_limit)
    if (HMENU m = CreateMenu())
      menus_.push_back(m);
    else
      break;
  filled_ = bitmaps_.size() < fill_limit && menus_.size() < fill_limit && bitmaps_.size() > size_t(headroom) &&
            menus_.size() > size_t(headroom);
  for (int i = 0; i < headroom && !bitmaps_.empty(); ++i) DeleteObject(bitmaps_.back()), bitmaps_.pop_back();
  for (int i = 0; i < headroom && !menus_.empty(); ++i) DestroyMenu(menus_.back()), menus_.pop_back();
}

HandleHeadroom::~HandleHeadroom() {
  for (HBITMAP b : bitmaps_) DeleteObject(b);
  for (HMENU m : menus_) DestroyMenu(m);
}

int HandleHeadroom::free_gdi_slots() const {
  std::vector<HBITMAP> made;
  while (made.size() <= size_t(headroom_))
    if (HBITMAP b = make_bitmap())
      made.push_back(b);
    else
      break;
  for (HBITMAP b : made) DeleteObject(b);
  return static_cast<int>(made.size());
}

int HandleHeadroom::free_user_slots() const {
  std::vector<HMENU> made;
  while (made.size() <= size_t(headroom_))
    if (HMENU m = CreateMenu())
      made.push_back(m);
    else
      break;
  for (HMENU m : made) DestroyMenu(m);
  return static_cast<int>(made.size());
}

}  // namespace checks
