#pragma once
// Implemented by a transport that forwards what it receives to the engine's raw receive queue.
class CDynQueue;

class ISetRecQueuePtr {
 public:
  virtual ~ISetRecQueuePtr() = default;
  virtual void SetRecQueuePtr(CDynQueue* queue) = 0;
};
