#pragma once
// The control API in the program: the main window's service (app/IMainService.h), made once the
// first login succeeded. It reads its settings from the settings file, runs the server while
// enabled, tells it of every private message and opens its settings page from the operator menu.
//
// Why a service of the main window rather than a work window: the API has no window of its own,
// must live exactly as long as the main window's link and windows, and sees every private
// message after the main window routed it; the shell knows it only through a factory the
// program registers (program/WorkWindows.cpp).
#include <QObject>
#include <memory>

#include "api/ApiSettings.h"
#include "api/CApiBackend.h"
#include "api/CApiRefusalLog.h"
#include "api/CMainFrameApiHost.h"
#include "app/IMainService.h"
#include "comm/WindowMessages.h"

class CApiServer;
class MainFrame;

class CApiService : public QObject, public IMainService {
  Q_OBJECT
 public:
  // The engine's link-health notice; wParam is the LinkState (comm/CLinkHealth.h).
  static constexpr uint32_t kLinkStateNotice = UM_LINK_STATE;

  explicit CApiService(MainFrame& frame);
  ~CApiService() override;

  void OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  QString OperatorMenuTextKey() const override { return QStringLiteral("main_menu_api"); }
  void OnOperatorMenu() override;

  // Starts, restarts or stops the server as the settings say; false when enabled and it could
  // not listen.
  bool Apply(const ApiSettings& settings);
  const ApiSettings& Settings() const { return settings_; }
  CApiServer* Server() const { return server_.get(); }
  CApiBackend& Backend() { return backend_; }
  // What the port refused, kept across restarts of the server.
  const CApiRefusalLog& Refusals() const { return refusals_; }

 private:
  MainFrame& frame_;
  CMainFrameApiHost host_;
  CApiBackend backend_;
  ApiSettings settings_;
  CApiRefusalLog refusals_;
  std::unique_ptr<CApiServer> server_;
};
