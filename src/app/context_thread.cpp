/*
 * Runs one job on a new pthread with a chosen stack size and blocks until it ends. The job record
 * lives on the caller's stack, which works only because the join comes before the return.
 */
#include "app/context_thread.h"

#include <pthread.h>

#include <cstring>

namespace ordano {
namespace {

struct Job {
  const char* name;
  std::function<void()> run;
};

void* thread_main(void* data) {
  auto* job = static_cast<Job*>(data);
  // The result is not looked at: the job runs whether or not the system accepts the name.
  pthread_setname_np(pthread_self(), job->name);
  job->run();
  return nullptr;
}

std::string os_error(int code) {
  return "Os { code: " + std::to_string(code) + ", message: \"" + std::strerror(code) + "\" }";
}

}  // namespace

base::Result<void, std::string> run_on_thread_and_join(const char* name, std::size_t stack_bytes,
                                                       std::function<void()> job) {
  pthread_attr_t attr;
  if (int rc = pthread_attr_init(&attr); rc != 0) return base::fail(os_error(rc));
  // A refused size skips the thread's creation through rc, yet the attributes are still destroyed
  // before the error is returned.
  int rc = pthread_attr_setstacksize(&attr, stack_bytes);
  Job work{name, std::move(job)};
  pthread_t thread{};
  if (rc == 0) rc = pthread_create(&thread, &attr, &thread_main, &work);
  pthread_attr_destroy(&attr);
  if (rc != 0) return base::fail(os_error(rc));
  pthread_join(thread, nullptr);
  return {};
}

}  // namespace ordano
