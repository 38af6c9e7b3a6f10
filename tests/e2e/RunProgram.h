#pragma once
// Runs a shell command line and collects what it prints (stdout and stderr together).
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// The command's exit code, or -1 when it could not be started or did not exit normally.
inline int RunProgram(const std::string& command, std::string& out) {
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::array<char, 512> buf;
  out.clear();
  while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
  const int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
