/*
 * Turns one line of text into calls on the emulator core and reports the outcome as a Result.
 * Execute drops a trailing comment, splits the rest into words and picks the branch by the first
 * word. Commands that act on units share Units, which expands the unit list through ParseUnits and
 * runs one action per address. Execute neither sleeps nor exits: it returns waitMs and quit, and
 * RunScript acts on both while feeding it a stream line by line. Hall state stays in EmuCore, and
 * a failed line undoes nothing.
 */
#include "emulator/EmuConsole.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "emulator/EmuCore.h"
#include "emulator/EmuLiveHall.h"

namespace {

// Whitespace separates words and there is no quoting, so a unit list such as 3,5,7-9 has to be
// written without spaces.
std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Decimal or 0x-prefixed hexadecimal; false for anything else.
bool ParseNumber(const std::string& text, long& value) {
  if (text.empty()) return false;
  try {
    size_t used = 0;
    // Base 0 lets the prefix choose the radix: 0x10 is 16 and 010 is 8. For 12x, stol stops after
    // two characters, so used is 2 against a size of 3 and the text is refused. Signs pass, so
    // callers check the range.
    value = std::stol(text, &used, 0);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

EmuConsole::Result Fail(const std::string& text) { return {false, false, 0, text}; }
EmuConsole::Result Done(const std::string& text) { return {true, false, 0, text}; }

}  // namespace

// live may be null, which the live command checks for; core is held by reference and must outlive
// the console.
EmuConsole::EmuConsole(EmuCore& core, EmuLiveHall* live) : core_(core), live_(live) {}

std::string EmuConsole::Help() {
  return "units: 12 | 1-30 | 3,5,7-9 | c1 (chairman 1 = 501) | all | delegates | chairmen\n"
         "  status                      work mode, microphones, requests, entries\n"
         "  camera                      camera type, address, output, stored presets\n"
         "  mic <units>                 press the microphone key (open, close, queue)\n"
         "  request <units>             press the request key\n"
         "  cancel <units>              withdraw a request\n"
         "  priority <chairman>         chairman's priority key (when priority is on)\n"
         "  open <units> | close <units|all>   as the operator's 0x45\n"
         "  sign <units>                sign in (card or key) during sign-in\n"
         "  sign card|key <units>       sign in only when the sign-in runs by card / by key\n"
         "  vote agree|oppose|abstain <units>  resolution keys\n"
         "  vote mask <mask> <units>    election: candidate bits (0 = no candidate)\n"
         "  vote score <n> <units>      scoring or rating\n"
         "  present <units> on|off      unit joins or leaves\n"
         "  flag <units> <value>        unit flag (event 12)\n"
         "  addr delegate|chairman [n]  address configuration: n units press their key\n"
         "  live on|off                 random live hall\n"
         "  events                      send an unsolicited event frame now\n"
         "  faults off | silent | drop <pct> | dup <pct> | delay <ms> | status <byte>\n"
         "         | garbage <n> | overlong on|off | double on|off (event frame after the reply)\n"
         "         | first on|off (event frame before the reply) | only <cmd>|all | events on|off\n"
         "  wait <ms>                   pause (scripts)\n"
         "  help | quit\n";
}

// Expands a unit list into addresses, in the order written and with repeats kept, so 3,3 makes
// Units act on unit 3 twice. On false, units may already hold the parts read before the bad one.
bool EmuConsole::ParseUnits(const std::string& text, std::vector<int>& units) const {
  units.clear();
  if (text == "all" || text == "delegates" || text == "chairmen") {
    std::vector<int> all;
    core_.Act([&](EmuHall& h) { all = h.Units(); });
    for (int a : all) {
      bool chair = EmuHall::IsChairman(a);
      if (text == "all" || (text == "chairmen") == chair) units.push_back(a);
    }
    return true;
  }
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    // Reads one end of a range. c3 becomes 3 + 500 = 503, and the limit of 12 keeps chairmen at
    // 501 to 512; a plain 503 names the same unit. An empty string fails, which rejects 1,,2 and
    // 5-.
    auto one = [](std::string s, long& v) {
      if (!s.empty() && (s[0] == 'c' || s[0] == 'C')) {
        if (!ParseNumber(s.substr(1), v) || v < 1 || v > 12) return false;
        v += 500;
        return true;
      }
      return ParseNumber(s, v) && v >= 1 && v <= 512;
    };
    // Each end goes through the same conversion, so c1-c3 gives 501 to 503. A range that runs
    // backwards, such as 9-7, is refused instead of yielding nothing.
    long first, last;
    size_t dash = part.find('-');
    if (dash == std::string::npos) {
      if (!one(part, first)) return false;
      last = first;
    } else if (!one(part.substr(0, dash), first) || !one(part.substr(dash + 1), last) ||
               last < first) {
      return false;
    }
    for (long a = first; a <= last; ++a) units.push_back(static_cast<int>(a));
  }
  return !units.empty();
}

// Runs action once for each listed unit and counts the calls that returned true. The list must be
// the second word, args[1]; commands with a word in between rebuild args first. args[0] only
// serves the error text, but must exist.
EmuConsole::Result EmuConsole::Units(const std::vector<std::string>& args,
                                     const std::function<bool(int)>& action,
                                     const std::string& verb) {
  std::vector<int> units;
  if (args.size() < 2 || !ParseUnits(args[1], units))
    return Fail("which units? e.g. " + args[0] + " 1-10");
  int done = 0;
  for (int a : units) done += action(a) ? 1 : 0;
  std::ostringstream s;
  s << verb << ": " << done << " of " << units.size() << " unit" << (units.size() == 1 ? "" : "s");
  // One accepted unit is enough for success: if mic 1-3 works for unit 2 alone, the text says 1 of
  // 3 units and ok is true.
  return {done > 0, false, 0, s.str()};
}

EmuConsole::Result EmuConsole::Execute(const std::string& rawLine) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::vector<std::string> a = Split(line);
  // A blank or comment line succeeds with empty text, which RunScript does not print.
  if (a.empty()) return Done("");
  const std::string& cmd = a[0];
  if (cmd == "help" || cmd == "?") return Done(Help());
  if (cmd == "quit" || cmd == "exit") return {true, true, 0, "bye"};
  if (cmd == "status") return Done(core_.StatusText());
  if (cmd == "camera") return Done(core_.CameraText());
  if (cmd == "mic")
    return Units(
        a, [this](int u) { return core_.PressMicKey(u); }, "microphone key");
  if (cmd == "request")
    return Units(
        a, [this](int u) { return core_.Request(u); }, "request");
  if (cmd == "cancel")
    return Units(
        a, [this](int u) { return core_.CancelRequest(u); }, "cancel");
  if (cmd == "priority")
    return Units(
        a, [this](int u) { return core_.PressPriorityKey(u); }, "priority");
  if (cmd == "sign" && a.size() >= 3 && (a[1] == "card" || a[1] == "key")) {
    // An IC card only signs in a card sign-in, a key only a key sign-in (10: either).
    const uint8_t mode = core_.WorkMode();
    const bool card = a[1] == "card";
    if (mode != zelmode::kModeSignReported &&
        mode != (card ? zelmode::kModeSignCard : zelmode::kModeSignKey))
      return Fail(card ? "no card sign-in running" : "no key sign-in running");
    // Drops the word sign, so that the unit list moves from a[2] to index 1, where Units looks for
    // it.
    return Units(
        std::vector<std::string>(a.begin() + 1, a.end()), [this](int u) { return core_.SignIn(u); },
        "signed in");
  }
  if (cmd == "sign")
    return Units(
        a, [this](int u) { return core_.SignIn(u); }, "signed in");
  if (cmd == "open") {
    return Units(
        a,
        [this](int u) {
          bool ok = false;
          core_.Act([&](EmuHall& h) { ok = h.OperatorOpen(u); });
          return ok;
        },
        "opened");
  }
  if (cmd == "close") {
    // Handled before the unit list is parsed: all becomes one OperatorClose(0) call instead of one
    // call per unit, and success is reported whatever the state of the hall.
    if (a.size() == 2 && a[1] == "all") {
      core_.Act([](EmuHall& h) { h.OperatorClose(0); });
      return Done("all microphones closed");
    }
    return Units(
        a,
        [this](int u) {
          bool ok = false;
          core_.Act([&](EmuHall& h) { ok = h.OperatorClose(u); });
          return ok;
        },
        "closed");
  }
  if (cmd == "present") {
    if (a.size() != 3 || (a[2] != "on" && a[2] != "off")) return Fail("present <units> on|off");
    bool on = a[2] == "on";
    return Units(
        a, [this, on](int u) { return core_.SetPresent(u, on); }, on ? "present" : "absent");
  }
  if (cmd == "flag") {
    long v;
    if (a.size() != 3 || !ParseNumber(a[2], v) || v < 0 || v > 255)
      return Fail("flag <units> <0..255>");
    return Units(
        a, [this, v](int u) { return core_.SetUnitFlag(u, static_cast<uint8_t>(v)); }, "flag set");
  }
  if (cmd == "vote") return VoteCommand(a);
  if (cmd == "addr") return Address(a);
  if (cmd == "faults") return Faults(a);
  if (cmd == "events") {
    core_.NotifyEvents();
    return Done("event frame sent");
  }
  if (cmd == "live") {
    if (!live_) return Fail("no live hall in this run");
    if (a.size() != 2 || (a[1] != "on" && a[1] != "off")) return Fail("live on|off");
    if (a[1] == "on")
      live_->Start();
    else
      live_->Stop();
    return Done(std::string("live hall ") + a[1]);
  }
  if (cmd == "wait") {
    long ms;
    if (a.size() != 2 || !ParseNumber(a[1], ms) || ms < 0 || ms > 3600000) return Fail("wait <ms>");
    // Only returns the pause; RunScript then sleeps 120 ms as 50, 50 and 20. The cap of 3600000
    // ms, one hour, also fits the int.
    return {true, false, static_cast<int>(ms), ""};
  }
  return Fail("unknown command \"" + cmd + "\" (help lists them)");
}

// Reduces each form to one number and a unit list, then votes for each unit. mask and score are
// treated alike: vote mask 0x05 3 passes 5, bits 0 and 2, for unit 3. The kind of vote in progress
// is not checked here.
EmuConsole::Result EmuConsole::VoteCommand(const std::vector<std::string>& a) {
  if (a.size() < 3)
    return Fail(
        "vote agree|oppose|abstain <units> | vote mask <m> <units> | vote score <n> <units>");
  long value;
  std::vector<std::string> rest;
  if (a[1] == "agree" || a[1] == "oppose" || a[1] == "abstain") {
    value = a[1] == "agree" ? kEmuAgree : a[1] == "oppose" ? kEmuOppose : kEmuAbstain;
    rest = {a[0], a[2]};
  } else if ((a[1] == "mask" || a[1] == "score") && a.size() == 4 && ParseNumber(a[2], value) &&
             value >= 0 && value <= 127) {
    rest = {a[0], a[3]};
  } else {
    return Fail(
        "vote agree|oppose|abstain <units> | vote mask <m> <units> | vote score <n> <units>");
  }
  return Units(
      rest, [this, value](int u) { return core_.Vote(u, static_cast<int>(value)); }, "voted");
}

EmuConsole::Result EmuConsole::Address(const std::vector<std::string>& a) {
  if (a.size() < 2 || (a[1] != "delegate" && a[1] != "chairman"))
    return Fail("addr delegate|chairman [n]");
  long n = 1;
  if (a.size() == 3 && (!ParseNumber(a[2], n) || n < 1 || n > 512))
    return Fail("addr delegate|chairman [n]");
  std::ostringstream s;
  int given = 0;
  for (long i = 0; i < n; ++i) {
    int address = core_.AddressPress(a[1] == "chairman");
    // 0 means the core handed out no address. Addresses given before that still count, so asking
    // for 5 and getting 3 is reported as success with those 3.
    if (!address) break;
    s << (given++ ? " " : "") << address;
  }
  if (!given) return Fail("no address handed out (address configuration not running?)");
  return Done("addresses " + s.str());
}

// Apart from off, each command changes one setting in the core's EmuFaults, so faults combine:
// drop 20 followed by delay 100 leaves both active.
EmuConsole::Result EmuConsole::Faults(const std::vector<std::string>& a) {
  EmuFaults& f = core_.Faults();
  if (a.size() < 2)
    return Fail("faults off|silent|drop|dup|delay|status|garbage|overlong|double|only|events");
  const std::string& what = a[1];
  long v = 0;
  bool hasNumber = a.size() == 3 && ParseNumber(a[2], v);
  auto onOff = [&](std::atomic<bool>& flag) {
    if (a.size() != 3 || (a[2] != "on" && a[2] != "off")) return Fail("faults " + what + " on|off");
    flag = a[2] == "on";
    return Done("faults: " + what + " " + a[2]);
  };
  if (what == "off") {
    f.Clear();
    return Done("faults cleared");
  }
  if (what == "silent") {
    f.silent = true;
    return Done("faults: silent");
  }
  if (what == "overlong") return onOff(f.overlong);
  if (what == "double") return onOff(f.twoFrames);
  if (what == "first") return onOff(f.eventFirst);
  if (what == "events") {
    if (a.size() != 3 || (a[2] != "on" && a[2] != "off")) return Fail("faults events on|off");
    // Stored inverted: events off sets muteEvents.
    f.muteEvents = a[2] == "off";
    return Done("faults: event frames " + a[2]);
  }
  if (what == "only") {
    if (a.size() == 3 && a[2] == "all") {
      // A negative value matches every reply code in EmuCore::Emit.
      f.onlyCommand = -1;
      return Done("faults: every command");
    }
    if (!hasNumber || v < 0 || v > 255) return Fail("faults only <command>|all");
    f.onlyCommand = static_cast<int>(v);
    return Done("faults: command " + a[2] + " only");
  }
  if (!hasNumber || v < 0) return Fail("faults " + what + " <number>");
  if (what == "drop" && v <= 100)
    f.dropPercent = static_cast<int>(v);
  else if (what == "dup" && v <= 100)
    f.duplicatePercent = static_cast<int>(v);
  else if (what == "delay" && v <= 60000)
    f.delayMs = static_cast<int>(v);
  else if (what == "status" && v <= 255)
    f.wrongStatus = static_cast<int>(v);
  else if (what == "garbage" && v <= 40)
    f.garbageBytes = static_cast<int>(v);
  else
    return Fail("faults " + what + ": value out of range");
  return Done("faults: " + what + " " + a[2]);
}

// Keeps going after a failed line and reports it through the return value. stop may be empty, and
// ending through stop or quit does not by itself make the result false.
bool EmuConsole::RunScript(std::istream& in, std::ostream& out, const std::function<bool()>& stop,
                           bool* quit) {
  bool allOk = true;
  if (quit) *quit = false;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // Checked after the line was read, so a stop arriving while getline waits discards that line.
    if (stop && stop()) break;
    Result r = Execute(line);
    if (!r.ok) {
      allOk = false;
      out << "script line " << lineNo << ": " << r.text << "\n";
    } else if (!r.text.empty()) {
      out << r.text << "\n";
    }
    // Flushed before any pause, so the reply is visible while the script waits.
    out.flush();
    if (r.quit) {
      if (quit) *quit = true;
      break;
    }
    // Pause in short steps so that a stop request is seen quickly.
    for (int left = r.waitMs; left > 0 && !(stop && stop()); left -= 50)
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, 50)));
  }
  out.flush();
  return allOk;
}
