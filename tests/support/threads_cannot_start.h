#pragma once

// Makes every new thread of this process fail to start, as on a system out of threads or memory:
// std::thread throws std::system_error (EAGAIN). Each thread's stack is asked to be larger than
// any address space, so pthread_create cannot map it. Restored when dropped.

#include <pthread.h>

#include <cstddef>
#include <cstdlib>

namespace qm::test {

class ThreadsCannotStart {
 public:
  ThreadsCannotStart() {
    if (pthread_getattr_default_np(&saved_) != 0) std::abort();
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, std::size_t{1} << 47);
    if (pthread_setattr_default_np(&huge) != 0) std::abort();
    pthread_attr_destroy(&huge);
  }
  ~ThreadsCannotStart() {
    pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
  }
  ThreadsCannotStart(const ThreadsCannotStart&) = delete;
  ThreadsCannotStart& operator=(const ThreadsCannotStart&) = delete;

 private:
  pthread_attr_t saved_{};
};

}  // namespace qm::test
