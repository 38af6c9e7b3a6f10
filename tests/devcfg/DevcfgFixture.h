#pragma once
// A main frame for the device configuration windows: a fresh database, the emulator on loopback
// UDP behind a real link engine, scripted message boxes and file dialogs, and every private
// message the windows post to the main window recorded.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CentralUnitOnUdp.h"
#include "tests/support/CFakeMainFrame.h"

class CSkinResource;
class CSkinWindow;

class DevcfgFrame : public CFakeMainFrame {
 public:
  explicit DevcfgFrame(EmuConfig config = {});
  ~DevcfgFrame() override;

  // Opens the link and copies the information block and both tables as a login would.
  bool Connect();
  // The windows of this suite read the unit themselves: no event pump between the frames the
  // central unit counts.
  void post(uint32_t, uintptr_t, intptr_t) override {}

  // A window of this suite, built on the main skin and shown offscreen.
  template <class W>
  std::unique_ptr<W> Open(int width = 1320, int height = 820) {
    auto w = std::make_unique<W>();
    Prepare(*w, width, height);
    return w;
  }
  QString Text(const char* key) const { return GetText(QString::fromLatin1(key)); }

  CentralUnitOnUdp unit;

 private:
  void Prepare(CSkinWindow& window, int width, int height);
};

// The emulator's parameter block as a vector, for comparisons.
std::vector<uint8_t> CenterOf(EmuCore& core);
// The payload of a frame the central unit received (between the command and the end mark).
std::vector<uint8_t> PayloadOf(const UnitFrame& f);
// Types into an edit as the operator would (each key a "textchanged"), then presses Return.
void TypeInto(CSkinWindow& window, const char* edit, const QString& text, bool pressReturn = true);
