#pragma once
// The common message box and file dialogs: texts and titles are language keys, looked up through
// the owner window's skins (or the main window's when there is no owner).
#include "toolkit/IDialogs.h"

#include <QString>

class CSkinWindow;

namespace msgkey {
inline constexpr const char* kTips = "main_txt_msg_tips";  // caption: information, questions
inline constexpr const char* kError = "main_txt_msg_err";  // caption: errors
inline constexpr const char* kWarn = "main_txt_msg_warn";  // caption: warnings
inline constexpr const char* kExecOk = "main_txt_exec_ok";
inline constexpr const char* kExecFail = "main_txt_exec_fail";
inline constexpr const char* kSureExec = "main_txt_SureExecQu";
inline constexpr const char* kSave = "main_txt_save";  // save-file dialog title
inline constexpr const char* kOpen = "main_txt_open";  // open-file dialog title
inline constexpr const char* kFile = "main_txt_file";  // "file" in filter texts
inline constexpr const char* kAllPictures = "main_txt_all_pictrue";
inline constexpr const char* kDelete = "main_txt_del";
inline constexpr const char* kForeground = "main_txt_forceground";
}  // namespace msgkey

// Looks both keys up and shows the box; a missing text shows an empty one. Returns IDOK, ...
int ShowMessage(CSkinWindow* owner, const QString& textKey,
                const QString& captionKey = QString::fromLatin1(msgkey::kTips),
                MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::Information);
// "main_txt_exec_ok" / "main_txt_exec_fail" with caption "main_txt_msg_tips".
void ShowExecResult(CSkinWindow* owner, bool ok);
// Text lookup used by the above: owner's chain, else the main window's skin; null when none.
QString LookupText(CSkinWindow* owner, const QString& key);

// File dialogs with a title key; empty when cancelled. Filters in Qt form.
QString ShowSaveFileDialog(CSkinWindow* owner, const QString& titleKey, const QString& filter,
                           const QString& defaultSuffix = {}, const QString& initialPath = {});
QString ShowOpenFileDialog(CSkinWindow* owner, const QString& titleKey, const QString& filter,
                           const QString& initialPath = {});
// "BMP<file>(*.bmp)"-style filter text built with "main_txt_file", e.g. FileFilter(owner, "BMP",
// "*.bmp").
QString FileFilter(CSkinWindow* owner, const QString& kind, const QString& pattern);
