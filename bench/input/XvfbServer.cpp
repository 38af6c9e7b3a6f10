/*
 * Runs Xvfb as a child process and learns its display number through a pipe. The child hands the
 * write end to Xvfb as -displayfd, and the parent reads digits up to a newline. When Start fails
 * after the fork, pid_ stays set, so the destructor still ends and reaps the child.
 */
#include "XvfbServer.h"

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {
constexpr int kStopGraceMs = 3000;
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopGraceMs);
  while (waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      break;
    }
    usleep(10000);
  }
}

bool XvfbServer::Start(const std::string& screen, int timeoutMs, std::string* error) {
  int fds[2];
  if (pipe(fds) != 0) {
    *error = "pipe failed";
    return false;
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) {
    *error = "fork failed";
    return false;
  }
  if (pid_ == 0) {
    // The server must not outlive a benchmark that crashed or was killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no signal would come, so the child leaves by
    // itself.
    if (getppid() != parent) _exit(1);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi", "96",
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With this copy closed, read sees end of file once Xvfb exits, instead of waiting out the
  // timeout.
  close(fds[1]);
  std::string number;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool done = false;
  while (!done) {
    // Recomputed for each byte, so timeoutMs bounds the whole wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          until - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, int(left)) <= 0) break;
    char c;
    if (read(fds[0], &c, 1) != 1) break;  // Xvfb ended before it named a display
    if (c == '\n')
      done = true;
    else
      number += c;
  }
  close(fds[0]);
  if (!done || number.empty()) {
    *error = "Xvfb gave no display number (is it installed?)";
    return false;
  }
  display_ = ":" + number;
  return true;
}
