#pragma once
// A private X server for a benchmark that injects real input: started on a free display number
// (Xvfb picks it and writes it back through -displayfd), ended when this object goes.
#include <string>
#include <sys/types.h>

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // "WxHxD" screen; false (with a reason in error) when Xvfb is missing or gives no display
  // within timeoutMs.
  bool Start(const std::string& screen, int timeoutMs, std::string* error);
  // ":N" once started.
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
