#include "data/CSpeakerLogWriter.h"

#include <chrono>
#include <cstdio>

#include "Ado/CAdoConnection.h"

CSpeakerLogWriter::CSpeakerLogWriter(const std::string& path, const std::string& password,
                                     int commitMs)
    : commitMs_(commitMs) {
  auto connection = std::make_unique<CAdoConnection>();
  // Quiet: a worker shows no message boxes; without it the log writes through the main
  // connection.
  if (!connection->Open(CAdoConnection::BuildConnectionString(path, password), kAdoQuiet)) return;
  // Every commit reaches the disk, as the main connection's do.
  connection->Execute("PRAGMA synchronous = FULL");
  connection_ = std::move(connection);
  thread_ = std::thread([this] { Run(); });
}

CSpeakerLogWriter::~CSpeakerLogWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (connection_) connection_->Close();
}

void CSpeakerLogWriter::Post(std::string sql, AdoParams params) {
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) firstQueued_ = std::chrono::steady_clock::now();
    queue_.push_back({std::move(sql), std::move(params)});
  }
  wake_.notify_all();
}

void CSpeakerLogWriter::Flush() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  ++flushWanted_;
  wake_.notify_all();
  done_.wait(lock, [this] { return queue_.empty() && inFlight_ == 0; });
  --flushWanted_;
}

void CSpeakerLogWriter::Run() {
  std::unique_lock lock(mutex_);
  int tries = 0;
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopped with nothing left
    // A batch gathers what comes within the commit time, unless someone waits for it.
    const auto due = firstQueued_ + std::chrono::milliseconds(commitMs_);
    wake_.wait_until(
        lock, due, [this] { return stop_ || flushWanted_ > 0 || int(queue_.size()) >= kMaxBatch; });
    std::deque<Statement> batch;
    while (!queue_.empty() && int(batch.size()) < kMaxBatch) {
      batch.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    inFlight_ = int(batch.size());
    lock.unlock();
    const bool ok = Commit(batch);
    lock.lock();
    inFlight_ = 0;
    if (ok) {
      tries = 0;
    } else if (++tries >= kMaxTries) {
      std::fprintf(stderr, "speaker log: %zu writes could not be committed\n", batch.size());
      tries = 0;
    } else {
      // Back in front, in order; tried again shortly.
      for (auto it = batch.rbegin(); it != batch.rend(); ++it) queue_.push_front(std::move(*it));
      firstQueued_ = std::chrono::steady_clock::now() - std::chrono::milliseconds(commitMs_) +
                     std::chrono::milliseconds(kRetryMs);
      if (stop_ || flushWanted_ > 0) {
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
        lock.lock();
      }
    }
    done_.notify_all();
  }
  done_.notify_all();
}

bool CSpeakerLogWriter::Commit(const std::deque<Statement>& batch) {
  // The write lock from the start: the engine's busy wait covers it, as it covers no upgrade
  // of a read.
  if (!connection_->Execute("BEGIN IMMEDIATE")) return false;
  for (const Statement& s : batch) {
    if (!connection_->Execute(s.sql, s.params)) {
      connection_->Execute("ROLLBACK");
      return false;
    }
  }
  if (connection_->Execute("COMMIT")) return true;
  connection_->Execute("ROLLBACK");
  return false;
}
