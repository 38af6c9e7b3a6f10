#include "api/CApiService.h"

#include <cstdio>

#include "api/CApiServer.h"
#include "api/CApiSettingsDlg.h"
#include "app/MainFrame.h"
#include "app/ShowMessage.h"
#include "comm/WindowMessages.h"
#include "session/CLiveSession.h"

CApiService::CApiService(MainFrame& frame) : frame_(frame), host_(frame), backend_(host_) {
  Apply(ApiSettings::Load(frame_.Database().Settings()));
  // The runs change on the link's completions, not on a message to the main window: their
  // events go out as they change, whether or not a window shows them.
  if (CLiveSession* session = frame_.Session()) {
    for (CRunBase* run :
         {static_cast<CRunBase*>(&session->SignIn()), static_cast<CRunBase*>(&session->Vote())})
      connect(run, &CRunBase::Changed, this, [this] {
        if (server_) server_->ScheduleCheck();
      });
    // Speeches, requests and the speaking limit, whoever changed them.
    connect(&session->Discussion(), &CDiscussion::Changed, this, [this] {
      if (server_) server_->ScheduleCheck();
    });
  }
}

// Defined here because unique_ptr needs the complete CApiServer, which the header only declares.
CApiService::~CApiService() = default;

bool CApiService::Apply(const ApiSettings& settings) {
  settings_ = settings;
  server_.reset();
  if (!settings.enabled) return true;
  server_ = std::make_unique<CApiServer>(backend_, settings.tokenHash, settings.readOnlyTokenHash);
  server_->SetChairTokenHash(settings.chairTokenHash);
  server_->SetAllowedOrigins(settings.allowedOrigins);
  server_->SetRefusalLog(&refusals_);
  if (server_->Listen(QHostAddress(settings.address), settings.port) == 0) {
#ifndef NDEBUG
    std::fprintf(stderr, "API: cannot listen on %s:%u\n",
                 settings.address.toLocal8Bit().constData(), unsigned(settings.port));
#endif
    server_.reset();
    return false;
  }
  return true;
}

void CApiService::OnMessage(uint32_t message, uintptr_t wParam, intptr_t) {
  if (message == kLinkStateNotice) backend_.SetLinkHealth(int(wParam));
  if (server_) server_->ScheduleCheck();
}

void CApiService::OnOperatorMenu() {
  auto dlg =
      std::make_unique<CApiSettingsDlg>(settings_, &frame_.Database().Settings(), &refusals_);
  dlg->SetParentResource(frame_.GetResource());
  if (!dlg->Create(&frame_, QString(), WindowKind::Dialog)) return;
  dlg->CenterWindow();
  if (dlg->ShowModal() != CApiSettingsDlg::kSaved) return;
  if (!Apply(dlg->Result()))  // saved, but the address or port cannot be had (in use, not ours)
    ShowMessage(&frame_, QStringLiteral("main_txt_api_listen_failed"),
                QString::fromLatin1(msgkey::kError), MsgButtons::Ok, MsgIcon::Error);
}
