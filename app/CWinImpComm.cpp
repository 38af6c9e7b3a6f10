/*
 * Keeps the main window's skin and widget in two file-level variables behind static accessors, and
 * turns closing a work window into hiding it. The close buttons, the close command and Escape all
 * meet in HideToMain, while other clicks and system commands go on to CWinImpComm.
 */
#include "app/CWinImpComm.h"

#include "app/CControlFactory.h"
#include "toolkit/CSkinResource.h"

namespace {
std::shared_ptr<const CSkinResource> g_mainResource;
// Becomes null by itself when the widget is destroyed, so MainWindow() never returns a dangling
// pointer.
QPointer<QWidget> g_mainWindow;
}  // namespace

CControlUI* CWinImpComm::CreateControl(const QString& tag) {
  return CControlFactory::Instance().Create(tag);
}

void CWinImpComm::SetMainResource(std::shared_ptr<const CSkinResource> resource) {
  g_mainResource = std::move(resource);
}

std::shared_ptr<const CSkinResource> CWinImpComm::MainResource() { return g_mainResource; }

QString CWinImpComm::MainText(const QString& key) {
  return g_mainResource ? g_mainResource->GetText(key) : QString();
}

ZEL_BEGIN_NOTIFY_MAP(CWorkWindow, CWinImpComm)
ZEL_END_NOTIFY_MAP()

void CWorkWindow::SetMainWindow(QWidget* mainWindow) { g_mainWindow = mainWindow; }
QWidget* CWorkWindow::MainWindow() { return g_mainWindow.data(); }

void CWorkWindow::HideToMain() {
  hide();
  if (QWidget* main = MainWindow(); main && main != this) {
    // Raising alone would leave a minimised window in the taskbar, so it is restored first.
    if (main->isMinimized()) main->showNormal();
    main->raise();
    main->activateWindow();
  }
}

void CWorkWindow::OnClick(TNotifyUI& msg) {
  if (msg.sSenderName == QLatin1String("closebtn") ||
      msg.sSenderName == QLatin1String("btn_return")) {
    HideToMain();
    return;
  }
  CWinImpComm::OnClick(msg);
}

void CWorkWindow::OnSysCommand(SysCommand cmd) {
  if (cmd == SysCommand::Close) {
    HideToMain();
    return;
  }
  CWinImpComm::OnSysCommand(cmd);
}

bool CWorkWindow::ResponseDefaultKeyEvent(int key) {
  if (key == Qt::Key_Escape) {
    HideToMain();
    return true;
  }
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}
