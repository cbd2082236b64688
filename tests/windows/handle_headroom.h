// Leak checks for system handles. Neither Wine nor every Windows reports a process's handle
// counts, but both refuse new GDI and USER objects once the process's table is full: with
// the tables filled up to a known headroom, a leak shows as headroom that is gone.
#pragma once

#include <windows.h>

#include <vector>

namespace checks {

class HandleHeadroom {
 public:
  // Fills both tables, then gives `headroom` slots of each back.
  explicit HandleHeadroom(int headroom);
  ~HandleHeadroom();
  HandleHeadroom(const HandleHeadroom&) = delete;
  HandleHeadroom& operator=(const HandleHeadroom&) = delete;

  bool filled() const { return filled_; }
  // How many GDI or USER objects can be made now, up to the headroom and one more.
  int free_gdi_slots() const;
  int free_user_slots() const;

 private:
  std::vector<HBITMAP> bitmaps_;
  std::vector<HMENU> menus_;
  int headroom_;
  bool filled_ = false;
};

}  // namespace checks
