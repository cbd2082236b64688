// The system's fail-fast exit: the process ends at once with STATUS_STACK_BUFFER_OVERRUN
// (0xC0000409), passing no exception handler, unwinding nothing and showing no dialog.
#pragma once

namespace shell::win {

inline constexpr unsigned fast_fail_fatal_app_exit = 7;  // FAST_FAIL_FATAL_APP_EXIT

// What the compiler intrinsic of the platform's own tool chain emits (interrupt 0x29 with
// the code in ecx); MinGW-w64 offers no such intrinsic.
[[noreturn]] inline void fail_fast(unsigned code) {
  asm volatile("int $0x29" : : "c"(code) : "memory");
  __builtin_unreachable();
}

}  // namespace shell::win
