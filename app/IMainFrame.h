#pragma once
// What every window needs of the main window: the link to the central unit, the language texts,
// the process-wide blocks and the database. MainFrame implements it; tests of single windows
// implement it over a real engine and a real database without running the login.
#include <cstdint>

#include <QString>

struct _tagPar;
struct _tagNpar;
class CMeetDatabase;
class CCommCmdAll;
class QWidget;
class CWinImpComm;
class IProjection;
class CLiveSession;

class IMainFrame {
 public:
  virtual ~IMainFrame() = default;

  // Hands a frame to the link engine unchanged (see CCommCmdAll::SendCmd). Both senders may be
  // called from the live session's worker as well as from the user-interface thread.
  virtual int SendCommand(const uint8_t* frame, int len, uint8_t* reply, int* replyLen,
                          int timeoutMs, bool wait) = 0;
  // Sends, waits and accepts the reply only when it is at least 3 bytes long and its status
  // bits 0-6 are clear: the reply length (copied to replyCopy when given), else 0.
  virtual int SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy = nullptr,
                          int timeoutMs = -1) = 0;

  // Language text of the main window's skin; null when no skin defines the key.
  virtual QString GetText(const QString& key) const = 0;

  // The process-wide blocks (unit lists A/B live in _tagPar, the work mode in _tagNpar).
  virtual _tagPar& Par() = 0;
  virtual _tagNpar& Npar() = 0;
  virtual CMeetDatabase& Database() = 0;

  // Per-unit flag byte of an address 0..512 (0 for anything else).
  virtual uint8_t UnitFlag(int address) const = 0;
  // The 28 bytes of the central unit's information block; byte 1 is its version.
  virtual const uint8_t* CenterInfo() const = 0;

  // Posts a private window message to the main window (from any thread), which routes it.
  virtual void PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // The main window's widget (owner of dialogs); may be null in tests.
  virtual QWidget* MainWidget() = 0;
  // The unit popup, once a control window created it; null before.
  virtual CWinImpComm* UnitPopup() = 0;
  // The projection window (app/IProjection.h); null while there is none.
  virtual IProjection* Projection() { return nullptr; }
  // The meeting's live state (session/CLiveSession.h); null where there is none.
  virtual CLiveSession* Session() { return nullptr; }
};

// The main frame pointer: set by MainFrame (or a test) before any work window is created.
IMainFrame* GetMainFrame();
void SetMainFrame(IMainFrame* frame);
