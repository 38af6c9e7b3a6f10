#pragma once
// The emulator's command language, shared by stdin and script files. One command per line:
//   mic 12 | request 7 | sign 1-30 | vote agree 1-20 | vote mask 0x05 3 | live on | faults silent
// "help" lists every command.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class EmuCore;
class EmuLiveHall;

class EmuConsole {
 public:
  struct Result {
    bool ok = true;
    bool quit = false;
    int waitMs = 0;  // "wait": the caller pauses this long
    std::string text;
  };

  explicit EmuConsole(EmuCore& core, EmuLiveHall* live = nullptr);

  Result Execute(const std::string& line);
  static std::string Help();
  // Runs one command per line ('#' starts a comment; "wait <ms>" pauses). Stops at the end, at
  // "quit" (then *quit is set), or when stop() returns true. Returns false when a line failed.
  bool RunScript(std::istream& in, std::ostream& out, const std::function<bool()>& stop,
                 bool* quit = nullptr);

  // "12", "1-30", "3,5,7-9", "c1" (chairman 1 = 501), "all", "delegates", "chairmen".
  bool ParseUnits(const std::string& text, std::vector<int>& units) const;

 private:
  Result Units(const std::vector<std::string>& args, const std::function<bool(int)>& action,
               const std::string& verb);
  Result Faults(const std::vector<std::string>& args);
  Result VoteCommand(const std::vector<std::string>& args);
  Result Address(const std::vector<std::string>& args);

  EmuCore& core_;
  EmuLiveHall* live_;
};
