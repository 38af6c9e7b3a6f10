#pragma once
// A main frame for the device configuration windows: a fresh database, the emulator on loopback
// UDP behind a real link engine, scripted message boxes and file dialogs, and every private
// message the windows post to the main window recorded.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <tuple>
#include <vector>

#include "CentralUnitOnUdp.h"
#include "app/IMainFrame.h"
#include "comm/CCommCmdAll.h"
#include "comm/INotifyTarget.h"
#include "data/CMeetDatabase.h"
#include "toolkit/CScriptedDialogs.h"

class CSkinResource;
class CSkinWindow;

class DevcfgFrame : public IMainFrame, public INotifyTarget {
 public:
  explicit DevcfgFrame(EmuConfig config = {});
  ~DevcfgFrame() override;

  // Opens the link and copies the information block and both tables as a login would.
  bool Connect();

  int SendCommand(const uint8_t* frame, int len, uint8_t* reply, int* replyLen, int timeoutMs,
                  bool wait) override;
  int SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy, int timeoutMs) override;
  QString GetText(const QString& key) const override;
  _tagPar& Par() override { return db_.Par(); }
  _tagNpar& Npar() override { return db_.Npar(); }
  CMeetDatabase& Database() override { return db_; }
  uint8_t UnitFlag(int) const override { return 0; }
  const uint8_t* CenterInfo() const override { return info_; }
  void PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  QWidget* MainWidget() override { return nullptr; }
  CWinImpComm* UnitPopup() override { return nullptr; }
  void post(uint32_t, uintptr_t, intptr_t) override {}

  // A window of this suite, built on the main skin and shown offscreen.
  template <class W>
  std::unique_ptr<W> Open(int width = 1320, int height = 820) {
    auto w = std::make_unique<W>();
    Prepare(*w, width, height);
    return w;
  }
  int Posted(uint32_t message) const;
  int Messages(const QString& text) const;  // message boxes shown with this text
  QString Text(const char* key) const { return GetText(QString::fromLatin1(key)); }

  CentralUnitOnUdp unit;
  CScriptedDialogs dialogs;
  std::vector<std::tuple<uint32_t, uintptr_t, intptr_t>> posted;
  uint8_t info_[28] = {};
  QTemporaryDir dir;

 private:
  void Prepare(CSkinWindow& window, int width, int height);
  CMeetDatabase db_;
  CCommCmdAll engine_;  // last: closed before the emulator goes
};

// The emulator's parameter block as a vector, for comparisons.
std::vector<uint8_t> CenterOf(EmuCore& core);
// The payload of a frame the central unit received (between the command and the end mark).
std::vector<uint8_t> PayloadOf(const UnitFrame& f);
// Types into an edit as the operator would (each key a "textchanged"), then presses Return.
void TypeInto(CSkinWindow& window, const char* edit, const QString& text, bool pressReturn = true);
