// zel-emulator: the central-unit emulator on UDP, driven by stdin, a script or a live hall.
#include <pthread.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "emulator/EmuConsole.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuLiveHall.h"
#include "emulator/EmuUdpServer.h"
#include "ZelVersion.h"

namespace {

// Holds the command line's result. The initialisers are the defaults, since Parse changes only
// what an option names. The port stays a long, as Number delivers it, and is narrowed after the
// check against 65535.
struct Options {
  std::string address = "127.0.0.1";
  long port = 6000;
  std::string script;
  bool liveHall = false;
  bool readStdin = true;
  bool quiet = false;
  EmuConfig config;
};

void Usage() {
  std::printf(
      "usage: zel-emulator [--address A] [--port P] [--password X] [--delegates N] [--chairmen M]\n"
      "                    [--unit-version V] [--model M] [--max-mics K] [--script FILE]\n"
      "                    [--live-hall] [--no-stdin] [--quiet]\n"
      "       zel-emulator --version | --help\n"
      "Serves an emulated central unit on UDP (default 127.0.0.1:6000). Commands are read from\n"
      "stdin (type \"help\"); the program keeps running when stdin ends, until SIGINT or "
      "SIGTERM.\n");
}

// Accepts a decimal number only if the whole text is used and the value lies within min and max,
// both included. "12x" fails because parsing stops at the x, and an empty text fails because
// nothing was parsed. On failure out keeps its value.
bool Number(const char* text, long min, long max, long& out) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (errno || !end || *end || end == text || v < min || v > max) return false;
  out = v;
  return true;
}

// 0 = run, 1 = exit with success (help), 2 = bad arguments.
int Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances i when it takes the next argument, so it must run at most once per option; null
    // means the command line has ended.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long n = 0;
    const char* v = nullptr;
    if (a == "--help" || a == "-h") {
      Usage();
      return 1;
    }
    // "--version" alone prints the program's version; followed by a number it is the older
    // spelling of --unit-version, which scripts may still use.
    const bool versionValue = a == "--version" && i + 1 < argc && Number(argv[i + 1], 0, 255, n);
    // "--version 3" passes on to the unit-version branch below, while "--version --quiet" prints
    // the version and ends.
    if (a == "--version" && !versionValue) {
      std::printf("zel-emulator %s\n", ZEL_VERSION_STRING);
      return 1;
    } else if (a == "--live-hall") {
      o.liveHall = true;
    } else if (a == "--no-stdin") {
      o.readStdin = false;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if ((v = value()) == nullptr) {
      // Options without a value are handled above this point, so that they never swallow the
      // argument after them.
      std::fprintf(stderr, "zel-emulator: %s needs a value\n", a.c_str());
      return 2;
    } else if (a == "--address") {
      o.address = v;
    } else if (a == "--port" && Number(v, 0, 65535, n)) {
      o.port = n;
    } else if (a == "--password") {
      o.config.netPassword = v;
    } else if (a == "--delegates" && Number(v, 0, 500, n)) {
      o.config.delegates = static_cast<int>(n);
    } else if (a == "--chairmen" && Number(v, 0, 12, n)) {
      o.config.chairmen = static_cast<int>(n);
    } else if ((a == "--unit-version" || a == "--version") && Number(v, 0, 255, n)) {
      o.config.version = static_cast<uint8_t>(n);
    } else if (a == "--model" && Number(v, 0, 255, n)) {
      o.config.model = static_cast<uint8_t>(n);
    } else if (a == "--max-mics" && Number(v, 1, 9, n)) {
      o.config.maxOpenMics = static_cast<int>(n);
    } else if (a == "--script") {
      o.script = v;
    } else {
      // Known options whose number fails its check land here too, for example "--port 70000".
      std::fprintf(stderr, "zel-emulator: bad option or value: %s %s\n", a.c_str(), v);
      return 2;
    }
  }
  return 0;
}

// Keeps a text and its added newline together when the log, the script and the stdin thread print
// at the same time.
std::mutex printMutex;
void Print(const std::string& text) {
  if (text.empty()) return;
  std::lock_guard lock(printMutex);
  std::fputs(text.c_str(), stdout);
  if (text.back() != '\n') std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Prints what a script writes, line by line as it runs.
struct ScriptOutput : std::stringbuf {
  // Runs when the stream is flushed. The buffer is emptied after printing, or the next flush would
  // repeat the earlier lines.
  int sync() override {
    Print(str());
    str("");
    return 0;
  }
};

// Reads commands from stdin until it ends or the program stops. Polls so that it never blocks
// past a stop request; a background job that may not read its terminal just stops reading.
void ReadCommands(EmuConsole& console, std::atomic<bool>& running) {
  std::string pending;
  char buf[512];
  while (running) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // The 200 ms limit bounds how long main waits for this thread when it joins it.
    int r = ::poll(&p, 1, 200);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return;
    if (r == 0) continue;
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {  // end of input, or no access to the terminal
      if (n == 0 && ::isatty(STDIN_FILENO)) Print("input closed; still serving until Ctrl-C");
      return;
    }
    // A read may end in the middle of a line or hold several. "he" followed by "lp\n" runs as one
    // "help", and whatever follows the last newline waits for more input.
    pending.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      EmuConsole::Result res = console.Execute(line);
      Print(res.text);
      if (res.quit) {
        // Clearing the flag also tells a running script to stop. The signal is still needed,
        // because the main thread sleeps in sigwait and does not watch the flag.
        running = false;
        ::kill(::getpid(), SIGTERM);  // wake the main thread
        return;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Help and version output exit with 0, bad arguments with 2; only a result of 0 goes on to start
  // the emulator.
  if (int r = Parse(argc, argv, o)) return r == 1 ? 0 : 2;
  o.config.udpPort = static_cast<uint16_t>(o.port);

  // Signals are taken by the main thread alone; a background job may not read its terminal.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before any thread is created, since threads inherit the mask. A thread with these
  // signals unblocked could take one by its default action and end the process before the orderly
  // shutdown.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A background read then fails with an error, which ends the stdin reader, instead of suspending
  // the whole process.
  signal(SIGTTIN, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);

  EmuCore core(o.config);
  if (!o.quiet) core.SetLog([](const std::string& note) { Print("[unit] " + note); });
  EmuUdpServer server(core);
  if (!server.Start(o.address, static_cast<uint16_t>(o.port))) {
    std::fprintf(stderr, "zel-emulator: %s\n", server.LastError().c_str());
    return 1;
  }
  // Declared after the core and the server and therefore destroyed before them, which keeps the
  // order the server asks for on every return.
  EmuLiveHall live(core);
  EmuConsole console(core, &live);
  {
    std::ostringstream banner;
    // Shows the port really bound, which differs from the option when that is 0.
    banner << "zel-emulator listening on " << o.address << ":" << server.Port() << " ("
           << o.config.delegates << " delegates, " << o.config.chairmen << " chairmen, version "
           << int(o.config.version) << ", model " << int(o.config.model) << ", password "
           << (o.config.netPassword.empty() ? "off" : "on") << "); type \"help\" for commands";
    Print(banner.str());
  }
  if (o.liveHall) live.Start();

  std::atomic<bool> running{true};
  std::thread scriptThread;
  if (!o.script.empty()) {
    // Shared with the script thread's lambda, which holds its own copy, so the stream outlives
    // this block.
    auto file = std::make_shared<std::ifstream>(o.script);
    if (!*file) {
      std::fprintf(stderr, "zel-emulator: cannot read script %s\n", o.script.c_str());
      // The hall may already be running and driving the core, so it stops before the server here
      // as well.
      live.Stop();
      server.Stop();
      return 1;
    }
    scriptThread = std::thread([&, file] {
      ScriptOutput buffer;
      std::ostream out(&buffer);
      bool quit = false;
      // The callback lets a shutdown interrupt the script; otherwise the join below would wait for
      // its end.
      bool ok = console.RunScript(
          *file, out, [&] { return !running; }, &quit);
      Print(ok ? "script finished" : "script finished with errors");
      if (quit) ::kill(::getpid(), SIGTERM);  // "quit" in a script ends the emulator
    });
  }
  std::thread stdinThread;
  if (o.readStdin) stdinThread = std::thread([&] { ReadCommands(console, running); });

  int sig = 0;
  // Returns for SIGINT or SIGTERM, including the SIGTERM this process sends itself on "quit". One
  // sent before this line stays pending and is not lost.
  sigwait(&stopSignals, &sig);
  running = false;
  // Both command threads use the console, which can reach the core and the live hall, so they end
  // first. The hall follows, and the server closes its socket once nothing else drives the core.
  if (stdinThread.joinable()) stdinThread.join();
  if (scriptThread.joinable()) scriptThread.join();
  live.Stop();
  server.Stop();
  Print("zel-emulator stopped");
  return 0;
}
