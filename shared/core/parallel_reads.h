#pragma once

#include "shared/core/db.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

// Reads that do not depend on each other, spread over connections of their own, each
// opened like the given one in a thread of its own. The caller's thread takes part on its
// own connection, so the reads still run when no other connection can be opened. A read
// must only read: every connection sees the database as it stands.
class ParallelReads {
public:
  ParallelReads(const Db& db, int helpers);
  // Waits for the reads taken; the first failure among them is lost, as when the caller
  // fails itself.
  ~ParallelReads();
  ParallelReads(const ParallelReads&) = delete;
  ParallelReads& operator=(const ParallelReads&) = delete;

  void add(std::function<void(const Db&)> read);
  // Takes part in the reads added so far until they are done; throws the first failure.
  // More may be added after it.
  void wait();
  // Takes part in the reads until all are done; throws the first failure of any of them.
  void finish();

private:
  void help(int number);
  // Runs the next read; with `waitForMore`, waits for one while more may come. False when
  // none was run.
  bool runNext(const Db& db, bool waitForMore = true);
  void rethrowFailure();

  Db db_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void(const Db&)>> reads_;
  size_t next_ = 0;
  size_t running_ = 0;
  bool closed_ = false;
  std::exception_ptr failure_;
  std::vector<std::future<void>> helpers_;
};

// Gives back to the system, at the end of its scope, the memory freed in the meantime: the
// C library keeps what was allocated in each thread for that thread, and after the reads of
// a long list that is tens of megabytes no one uses. Declare it before what the reads fill.
class FreedMemoryReturned {
public:
  FreedMemoryReturned() = default;
  ~FreedMemoryReturned();
  FreedMemoryReturned(const FreedMemoryReturned&) = delete;
  FreedMemoryReturned& operator=(const FreedMemoryReturned&) = delete;
};
