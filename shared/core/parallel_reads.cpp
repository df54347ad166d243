/*
 * Shares one queue of reads between the caller's thread and helper threads. runNext takes the read
 * at next_ under mutex_ and runs it unlocked, so reads overlap; the counters, closed_ and failure_
 * are guarded by the same mutex. wait leaves the queue open, while finish closes it and lets the
 * helpers end, so reads are added before finish.
 */
#include "shared/core/parallel_reads.h"

#include <QSqlDatabase>
#include <atomic>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Counts across all ParallelReads objects, so two alive at once on the same connection get
// different helper names.
std::atomic<int> connectionCount{0};

}  // namespace

ParallelReads::ParallelReads(const Db& db, int helpers) : db_(db) {
  for (int i = 0; i < helpers; ++i)
    helpers_.push_back(std::async(std::launch::async, [this] { help(++connectionCount); }));
}

ParallelReads::~ParallelReads() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    next_ = reads_.size();  // nothing more is started
  }
  changed_.notify_all();
  for (auto& helper : helpers_)
    helper.wait();
}

void ParallelReads::add(std::function<void(const Db&)> read) {
  {
    std::lock_guard lock(mutex_);
    reads_.push_back(std::move(read));
  }
  changed_.notify_one();
}

void ParallelReads::wait() {
  // Passing false matters: the queue is still open, and waiting for more reads here might not end.
  while (runNext(db_, false)) {
  }
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return running_ == 0; });
  }
  rethrowFailure();
}

void ParallelReads::rethrowFailure() {
  std::lock_guard lock(mutex_);
  if (failure_)
    std::rethrow_exception(failure_);
}

void ParallelReads::finish() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
  while (runNext(db_)) {
  }
  for (auto& helper : helpers_)
    helper.wait();
  rethrowFailure();
}

bool ParallelReads::runNext(const Db& db, bool waitForMore) {
  std::function<void(const Db&)> read;
  {
    std::unique_lock lock(mutex_);
    if (waitForMore)
      changed_.wait(lock, [this] { return next_ < reads_.size() || closed_; });
    // After a failure the reads still queued are skipped, and failure_ stays set for later calls.
    if (next_ >= reads_.size() || failure_)
      return false;
    read = reads_[next_++];
    ++running_;
  }
  try {
    read(db);
  } catch (...) {
    std::lock_guard lock(mutex_);
    if (!failure_)
      failure_ = std::current_exception();
  }
  {
    std::lock_guard lock(mutex_);
    --running_;
  }
  changed_.notify_all();
  return true;
}

void ParallelReads::help(int number) {
  const QString name = QStringLiteral("%1-read-%2").arg(db_.name()).arg(number);
  {
    // Cloned here because a Qt connection belongs to the thread that creates it; this handle must
    // be gone before removeSession.
    QSqlDatabase connection = cloneSession(db_.name(), name);
    // A helper that cannot connect leaves its share to the others.
    if (openSession(connection)) {
      const Db db(name);
      while (runNext(db)) {
      }
      connection.close();
    }
  }
  removeSession(name);
}

FreedMemoryReturned::~FreedMemoryReturned() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}
