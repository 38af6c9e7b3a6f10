#pragma once
// The speaker log's worker: a thread with its own connection to the database file that runs
// the log's statements in the order they were handed over, in small transactions. A batch is
// committed once its first statement has waited CSpeakerLog::kCommitMs, once it is kMaxBatch
// long, or when asked (Flush, the destructor). A batch the file refuses (another connection
// holding the write lock past the engine's busy wait) is tried again, in its place.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Ado/AdoValue.h"

class CAdoConnection;

class CSpeakerLogWriter {
 public:
  static constexpr int kMaxBatch = 64;
  static constexpr int kRetryMs = 50;
  // A batch the file keeps refusing is given up after this many tries (with the engine's own
  // busy wait in each, well over a minute): it is reported, the later ones go on.
  static constexpr int kMaxTries = 40;

  // Connects to the file with the password (quietly); Connected() tells whether it did.
  CSpeakerLogWriter(const std::string& path, const std::string& password, int commitMs);
  // Commits everything handed over, then closes the connection.
  ~CSpeakerLogWriter();
  CSpeakerLogWriter(const CSpeakerLogWriter&) = delete;
  CSpeakerLogWriter& operator=(const CSpeakerLogWriter&) = delete;

  bool Connected() const { return connection_ != nullptr; }
  void Post(std::string sql, AdoParams params);
  // Returns once everything posted before is committed (or given up at the end).
  void Flush();

 private:
  struct Statement {
    std::string sql;
    AdoParams params;
  };
  void Run();
  bool Commit(const std::deque<Statement>& batch);

  std::unique_ptr<CAdoConnection> connection_;
  const int commitMs_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a statement, a flush or the end
  std::condition_variable done_;  // a batch was committed
  std::deque<Statement> queue_;
  std::chrono::steady_clock::time_point firstQueued_;
  int inFlight_ = 0;     // statements taken for the batch being committed
  int flushWanted_ = 0;  // callers waiting in Flush
  bool stop_ = false;
  std::thread thread_;
};
