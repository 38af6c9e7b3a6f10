#include "devcfg/ParameterFiles.h"

#include <cstring>
#include <memory>

#include "app/CWaitDlg.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/CmdBuilder.h"
#include "data/MeetRecords.h"
#include "devcfg/BlockTransfer.h"
#include "devcfg/DevcfgRestart.h"
#include "devcfg/MtdatFile.h"
#include "devcfg/ResultBox.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

namespace devcfg {
namespace {
QString Filter(CSkinWindow* owner) {
  return QStringLiteral("%1 (*.mtdat)").arg(LookupText(owner, QStringLiteral("strMeetConfigFile")));
}
}  // namespace

bool ExportCenterParameters(CSkinWindow* owner) {
  IMainFrame* frame = GetMainFrame();
  if (!frame) return false;
  const QString chosen = ShowSaveFileDialog(owner, QString::fromLatin1(msgkey::kSave),
                                            Filter(owner), QStringLiteral("mtdat"));
  if (chosen.isEmpty()) return false;
  const bool ok = WriteMtdat(WithMtdatSuffix(chosen), frame->Par().center.bytes);
  ShowResult(owner, ok);
  return ok;
}

ImportResult ImportCenterParameters(CSkinWindow* owner) {
  IMainFrame* frame = GetMainFrame();
  if (!frame) return kImportNotSent;
  const QString chosen =
      ShowOpenFileDialog(owner, QString::fromLatin1(msgkey::kOpen), Filter(owner));
  if (chosen.isEmpty()) return kImportNotSent;
  // The file is checked whole before the question: a wrong file never reaches the central unit.
  auto block = std::make_unique<uint8_t[]>(kMtdatBytes);
  const MtdatRead read = ReadMtdat(chosen, block.get());
  if (read != MtdatRead::Ok) {
    const char* key = read == MtdatRead::CannotOpen  ? "strMtdatCannotOpen"
                      : read == MtdatRead::WrongSize ? "strMtdatWrongSize"
                                                     : "strMtdatNotParameters";
    ShowMessage(owner, QString::fromLatin1(key), QString::fromLatin1(msgkey::kError),
                MsgButtons::Ok, MsgIcon::Error);
    return kImportNotSent;
  }
  if (ShowMessage(owner, QStringLiteral("strExecResetAck"), QString::fromLatin1(msgkey::kWarn),
                  MsgButtons::OkCancel, MsgIcon::Question) != IDOK)
    return kImportNotSent;

  // The worker owns nothing of the window: it sends, reports progress, and on a failure reads
  // back what the central unit now holds.
  const SendFn send = [frame](const uint8_t* f, int len, uint8_t* reply) {
    return frame->SendChecked(f, len, reply, -1);
  };
  auto readBack = std::make_unique<uint8_t[]>(kMtdatBytes);
  WriteResult written;
  bool readBackOk = false;
  const uint8_t* data = block.get();
  uint8_t* back = readBack.get();
  CWaitDlg::Run(owner, [&](CWaitDlg& wait) {
    written = WriteCenterBlock(send, data,
                               [&wait](int v) { wait.SetProgress(v * 100 / kProgressScale); });
    if (written.result != 0)
      readBackOk = ReadBlock(send, zelproto::kCmdReadCenterBlock, 0, kBlockBytes, back);
    return written.result;
  });

  if (written.result == 0) {
    std::memcpy(frame->Par().center.bytes, data, kMtdatBytes);
    uint8_t cmd[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildShutdownNotice(cmd, 20);
    frame->SendChecked(cmd, len, nullptr, -1);  // the central unit takes the new block
    ShowResult(owner, true);
    RestartProgram();
    return kImportWritten;
  }
  // The copy follows the central unit: what it holds now, or, when it cannot be read, the
  // slices it accepted over what it had.
  if (readBackOk)
    std::memcpy(frame->Par().center.bytes, back, kMtdatBytes);
  else
    std::memcpy(frame->Par().center.bytes, data, size_t(written.BytesWritten()));
  const QString text = LookupText(owner, QStringLiteral("strImportPartly"))
                           .arg(written.BytesWritten())
                           .arg(kMtdatBytes);
  CToolkit::Dialogs().MessageBox(
      owner, LookupText(owner, QString::fromLatin1(msgkey::kExecFail)) + QLatin1Char('\n') + text,
      LookupText(owner, QString::fromLatin1(msgkey::kError)), MsgButtons::Ok, MsgIcon::Error);
  return kImportFailed;
}

}  // namespace devcfg
