/*
 * Checks the thread that builds the context: its name and stack size as the system reports them,
 * and the error when it cannot start.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>
#include <string>

#include "app/context_thread.h"

namespace {

TEST(ContextThread, CarriesItsNameAndItsStackReservation) {
  ASSERT_LE(std::strlen(ordano::context_thread_name), 15u) << "Linux refuses longer thread names";
  std::string name;
  size_t stack = 0;
  // The job writes to locals by reference, which works because the call joins the thread before it
  // returns. The checks stay outside the job for the same reason.
  auto ran = ordano::run_on_thread_and_join(ordano::context_thread_name, ordano::context_thread_stack_bytes, [&] {
    // Room for Linux's limit of 15 characters plus the terminating null.
    char buffer[16] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    name = buffer;
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  });
  ASSERT_TRUE(ran.ok()) << ran.error();
  EXPECT_EQ(name, "ordano-context");
  // At least, not exactly, because the system may round the reservation up.
  EXPECT_GE(stack, 8u * 1024 * 1024);
}

TEST(ContextThread, ThatCannotStartIsAnErrorWithTheSystemsDescription) {
  bool ran_job = false;
  // No thread can reserve more address space than there is.
  auto ran = ordano::run_on_thread_and_join("too-big", static_cast<size_t>(-1) / 2, [&] { ran_job = true; });
  ASSERT_FALSE(ran.ok());
  EXPECT_FALSE(ran_job);
  EXPECT_TRUE(ran.error().starts_with("Os { code: ")) << ran.error();
}

}  // namespace
