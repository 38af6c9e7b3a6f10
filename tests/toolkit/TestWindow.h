/*
 * Lets a test build a window from a skin string and then read what it received. Build makes the
 * controls, after which notifications gather in notes and private messages in messages, both in
 * order of arrival. Tests clear notes before the step they check.
 */
#pragma once
// A window built from inline skin text, recording what reaches it.
#include "toolkit/CSkinWindow.h"

#include <QStringList>
#include <thread>
#include <vector>

class CRecordingWindow : public CSkinWindow {
 public:
  struct Message {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    std::thread::id thread;
  };
  QStringList notes;  // "type:sender"
  std::vector<Message> messages;

  bool Build(const char* xml, WindowKind kind = WindowKind::Frame) {
    return CreateFromXml(QByteArray(xml), nullptr, QStringLiteral("test"), kind);
  }
  // Recorded before the base handles it, so nested notifications come later in the list.
  void Notify(TNotifyUI& msg) override {
    notes << msg.sType + QLatin1Char(':') + msg.sSenderName;
    CSkinWindow::Notify(msg);
  }

 protected:
  bool HandleCustomMessage(uint32_t m, uintptr_t w, intptr_t l) override {
    messages.push_back({m, w, l, std::this_thread::get_id()});
    return true;
  }
};
