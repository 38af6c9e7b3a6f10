// The whole program against the emulator on loopback UDP: a named vote ends and is sealed with
// it; its text export and the report's workbook, CSV and PDF carry their seals beside them and
// zel-verify accepts them, and refuses them once LibreOffice re-saved one, its XML was edited
// or the vote's count was changed in the database with the sqlcipher shell, which the vote
// window and the report window then show. The private key appears in none of it, nor in what
// the program printed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "OfficeTools.h"
#include "ShellHarness.h"
#include "comm/WindowMessages.h"
#include "data/CSealKey.h"
#include "data/SealCrypto.h"
#include "program/WorkWindows.h"
#include "report/CReportCount.h"
#include "signvote/CVoteControl.h"
#include "signvote/VoteResults.h"
#include "signvote/WideFormat.h"
#include "toolkit/CListUI.h"

namespace {

// A run that never finished keeps exit at -1, which matches neither the 0 the tests expect for an
// accepted file nor the 1 for a refused one.
struct ToolRun {
  int exit = -1;
  QString output;
};

// Runs the tool through env so that its home and config folders lie under the given folder, and
// settings in the real user's home play no part in the result. The output is kept for the failure
// messages as well as for the checks.
ToolRun Verify(const QString& home, const QStringList& args) {
  QStringList command{QStringLiteral("XDG_CONFIG_HOME=") + home + QStringLiteral("/config"),
                      QStringLiteral("HOME=") + home, QStringLiteral(ZEL_VERIFY_PATH)};
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("env"), command + args);
  ToolRun run;
  // After 60 seconds the default result goes back. A tool path that does not exist ends
  // differently: env itself starts and exits with 127.
  if (!p.waitForFinished(60000)) return run;
  run.exit = p.exitCode();
  run.output = QString::fromUtf8(p.readAll());
  return run;
}

// An unreadable file gives the same empty array as an empty one, so a caller that must tell them
// apart checks existence or size itself.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the program writes to stderr while the test runs, kept in a file.
class CapturedStderr {
 public:
  // Works on descriptor 2 itself, so text from C stdio, Qt and libraries is caught alike. The
  // flush comes first, or text buffered earlier would land in the new file.
  explicit CapturedStderr(const QString& path) : path_(path) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
  }
  // Puts stderr back also when a failed ASSERT leaves the test early.
  ~CapturedStderr() { Restore(); }
  // May be called more than once: after the first call saved_ is -1, so later calls, the
  // destructor's among them, only read the file again.
  QByteArray Restore() {
    if (saved_ >= 0) {
      // Text still buffered belongs in the file, so it is flushed before descriptor 2 changes
      // back.
      std::fflush(stderr);
      ::dup2(saved_, 2);
      ::close(saved_);
      saved_ = -1;
    }
    return ReadAll(path_);
  }

 private:
  QString path_;
  // A duplicate of the original stderr, owned by this object until Restore closes it; -1 means
  // already restored.
  int saved_ = -1;
};

// A null result from office::Run counts as failure. The -o option overwrites existing files
// without asking, since nobody could answer a prompt here.
bool Unzip(const QString& zip, const QString& folder) {
  return !office::Run(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), zip,
                                                QStringLiteral("-d"), folder})
              .isNull();
}

}  // namespace

// The steps build on each other: the exports are made and verified while the vote is intact, then
// copies of the workbook are altered, then the database, and the search for the private key comes
// last because it needs the main window closed.
TEST(SealProgram, AVoteAgainstTheEmulatorIsSealedAndItsExportsVerifyUntilChanged) {
  QTemporaryDir out;
  // Declared after the folder that holds its file and before the harness, so on leaving the test
  // the harness goes first, then stderr is restored, and only then is the folder removed.
  CapturedStderr log(QDir(out.path()).filePath(QStringLiteral("stderr.log")));
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  MainFrame& f = *h.frame;
  // The opener is static and outlives the window, so it is set back to null near the end of the
  // test.
  CReportCount::SetFileOpener([](const QString&) { return true; });

  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("V1");
  vote->name.SetUtf8("Budget");
  vote->voteType = kVoteResolution;
  vote->namedVote = 1;
  // With the automatic end switched on below, the third vote ends the run; the test never ends it
  // by hand.
  vote->voterTotal = 3;
  vote->passThreshold = 50;
  vote->state = kAgendaNotStarted;
  ASSERT_TRUE(f.Database().Votes().Save(*vote));
  f.Par().voteAutoEnd = 1;
  f.SendNotify(f.FindControl(QStringLiteral("btn_agenda_cont")), QStringLiteral("click"));
  auto* v = dynamic_cast<CVoteControl*>(f.WorkWindow(WorkSlot::Vote));
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(WaitFor([v] { return v->SeatMap() != nullptr; }));
  ASSERT_TRUE(v->SelectItem(QStringLiteral("V1")));
  ASSERT_TRUE(v->StartVote());
  // The votes below are entered directly at the emulator, so the test first waits until the
  // emulator itself has changed its work mode.
  ASSERT_TRUE(WaitFor([&] { return h.unit.Core().WorkMode() == 4; }, 10000));
  // Two agree and one oppose out of three give the text "2 (66.67%)" that the workbook edit
  // further down looks for.
  EXPECT_TRUE(h.unit.Core().Vote(1, kEmuAgree));
  EXPECT_TRUE(h.unit.Core().Vote(2, kEmuAgree));
  EXPECT_TRUE(h.unit.Core().Vote(3, kEmuOppose));
  ASSERT_TRUE(WaitFor([v] { return v->Current().state == kAgendaFinished; }, 15000));

  // Sealed as it ended.
  const SealFinding* sealed = f.Database().Seals().Current().Of(2, "V1");
  ASSERT_NE(sealed, nullptr);
  EXPECT_EQ(sealed->status, SealStatus::Ok);
  EXPECT_EQ(sealed->run, 1u);
  const QString pub = QDir(h.dir.path()).filePath(QStringLiteral("zel-seal.pub"));
  ASSERT_TRUE(QFile::exists(pub));
  // Operator → About shows the key a clerk checks with.
  sealcrypto::PublicKey key{};
  ASSERT_TRUE(CSealKey::ReadPublic(h.dir.path().toStdString(), key));
  EXPECT_TRUE(f.AboutText().contains(QString::fromStdString(sealcrypto::Fingerprint(key))));
  EXPECT_TRUE(f.AboutText().contains(QString::fromStdString(sealcrypto::Base64(key))));

  // The text export: its bytes exactly the layout's, the seal beside it.
  const QString txt = QDir(out.path()).filePath(QStringLiteral("v1.txt"));
  // The answer must be in place before the export asks for a file name.
  h.dialogs.fileAnswers = {txt};
  ASSERT_TRUE(v->ExportResult());
  const std::string expected =
      widefmt::ToUtf16LeBytes(voteresult::ExportText(v->Current(), &f.Par().defaultAgenda));
  EXPECT_EQ(ReadAll(txt).toStdString(), expected);
  ASSERT_TRUE(QFile::exists(txt + QStringLiteral(".seal")));

  // The report's pages of this result, in all three formats.
  f.SendNotify(f.FindControl(QStringLiteral("btn_report")), QStringLiteral("click"));
  auto* w = dynamic_cast<CReportCount*>(f.WorkWindow(WorkSlot::Report));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitFor([w] { return w->PageList(CReportCount::kPageVoteResult) != nullptr; }));
  w->ShowPage(CReportCount::kPageVoteResult);
  auto* note = w->FindControl(QStringLiteral("lbl_report_seal"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetText(), f.GetText(QStringLiteral("seal_txt_all_ok")));
  // The order matters: the text export is element 0 and the workbook, exported first in the loop,
  // is element 1, which is picked by index below.
  QStringList exports{txt};
  for (ExportFormat format : {ExportFormat::Xlsx, ExportFormat::Csv, ExportFormat::Pdf}) {
    const QString file =
        QDir(out.path()).filePath(QStringLiteral("results") + CTableExport::Suffix(format));
    ASSERT_TRUE(w->ExportTo(format, file));
    exports << file;
  }
  w->ShowPage(CReportCount::kPageVoteDetail);
  const QString detail = QDir(out.path()).filePath(QStringLiteral("detail.xlsx"));
  ASSERT_TRUE(w->ExportTo(ExportFormat::Xlsx, detail));
  exports << detail;
  // A page without a sealed result has no seal.
  w->ShowPage(CReportCount::kPageMember);
  const QString members = QDir(out.path()).filePath(QStringLiteral("members.csv"));
  ASSERT_TRUE(w->ExportTo(ExportFormat::Csv, members));
  EXPECT_FALSE(QFile::exists(members + QStringLiteral(".seal")));

  for (const QString& file : exports) {
    SCOPED_TRACE(file.toStdString());
    const ToolRun run = Verify(out.path(), {file, QStringLiteral("--key"), pub});
    EXPECT_EQ(run.exit, 0) << run.output.toStdString();
    // The status is padded to twelve columns, so the spaces are part of the match, here as for
    // "changed" further down.
    EXPECT_TRUE(run.output.contains(QStringLiteral("ok          vote \"V1\" run 1")))
        << run.output.toStdString();
  }

  // The workbook opened and saved again by LibreOffice is not the workbook exported.
  const QString xlsx = exports[1];
  // Without LibreOffice on the machine this part is skipped and the rest still runs.
  if (office::Has(QStringLiteral("soffice"))) {
    // A profile of its own keeps this run apart from a LibreOffice already open and from the
    // user's settings.
    QTemporaryDir profile;
    const QString resaved = QDir(out.path()).filePath(QStringLiteral("resaved"));
    QDir().mkpath(resaved);
    ASSERT_FALSE(office::Run(QStringLiteral("soffice"),
                             {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                              QStringLiteral("--headless"), QStringLiteral("--norestore"),
                              QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                              QStringLiteral("--outdir"), resaved, xlsx})
                     .isNull());
    // The converted file keeps the name results.xlsx, so it goes to a separate folder and the
    // exported workbook stays as it was.
    const QString copy = QDir(resaved).filePath(QStringLiteral("results.xlsx"));
    ASSERT_TRUE(QFile::exists(copy));
    // The original seal is put beside the new bytes under the matching name, so the tool finds a
    // seal and has to compare it.
    ASSERT_TRUE(QFile::copy(xlsx + QStringLiteral(".seal"), copy + QStringLiteral(".seal")));
    const ToolRun run = Verify(out.path(), {copy, QStringLiteral("--key"), pub});
    EXPECT_EQ(run.exit, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("not the one exported")));
  }
  // One count edited in the workbook's XML and zipped again.
  {
    const QString unpacked = QDir(out.path()).filePath(QStringLiteral("unpacked"));
    ASSERT_TRUE(Unzip(xlsx, unpacked));
    const QString strings = QDir(unpacked).filePath(QStringLiteral("xl/sharedStrings.xml"));
    QByteArray xml = ReadAll(strings);
    // Makes sure the replacement below really changes something; if the cell's text were
    // different, replace would silently do nothing.
    ASSERT_TRUE(xml.contains("2 (66.67%)")) << xml.toStdString();
    xml.replace("2 (66.67%)", "3 (100.00%)");
    QFile s(strings);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate) && s.write(xml) == xml.size());
    s.close();
    const QString edited = QDir(out.path()).filePath(QStringLiteral("edited.xlsx"));
    QProcess zip;
    // Zipping from inside the folder gives entry names such as xl/sharedStrings.xml, relative to
    // the root as a workbook needs them.
    zip.setWorkingDirectory(unpacked);
    zip.start(QStringLiteral("zip"),
              {QStringLiteral("-q"), QStringLiteral("-r"), edited, QStringLiteral(".")});
    ASSERT_TRUE(zip.waitForFinished(60000) && zip.exitCode() == 0);
    ASSERT_TRUE(QFile::copy(xlsx + QStringLiteral(".seal"), edited + QStringLiteral(".seal")));
    const ToolRun run = Verify(out.path(), {edited, QStringLiteral("--key"), pub});
    EXPECT_EQ(run.exit, 1) << run.output.toStdString();
  }

  // A count changed with the sqlcipher shell while the program runs.
  {
    const QString script = QDir(out.path()).filePath(QStringLiteral("change.sql"));
    QFile sql(script);
    ASSERT_TRUE(sql.open(QIODevice::WriteOnly));
    // The key must be given before the first access. substr counts from 1: bytes 1 to 6567 stay,
    // four are replaced, and the rest follows from 6567 + 4 + 1 = 6572, so the length is
    // unchanged. The four bytes are unit 3's key, written as a little-endian 1, which turns its
    // oppose into an agree. The cast is needed because || yields text.
    sql.write(QByteArray("PRAGMA key = '") + kDefaultDatabasePassword +
              "';\nPRAGMA cipher_page_size = 4096;\n"
              "UPDATE ZelAgendarVote SET Vote = CAST(substr(Vote, 1, 6567) || X'01000000' || "
              "substr(Vote, 6572) AS BLOB) WHERE sSn = 'V1';\n");
    sql.close();
    QProcess shell;
    shell.setStandardInputFile(script);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("sqlcipher"), {h.DbPath()});
    ASSERT_TRUE(shell.waitForFinished(60000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString();
  }
  // The report window checks afresh whenever it fills.
  w->FillAll();
  w->ShowPage(CReportCount::kPageVoteResult);
  EXPECT_TRUE(note->GetText().contains(QStringLiteral("V1")));
  // The text has a placeholder, so only the part before the first percent sign is compared: "abc
  // %1 def" would give "abc ".
  EXPECT_TRUE(note->GetText().contains(
      f.GetText(QStringLiteral("seal_txt_changed")).section(QLatin1Char('%'), 0, 0)))
      << note->GetText().toStdString();
  // The vote window marks the item in its list.
  f.PostToMain(UM_VOTE_ITEMS_CHANGED, 0, 0);
  auto* list = v->FindControl<CListUI>(QStringLiteral("VoteListList"));
  ASSERT_NE(list, nullptr);
  const QString changedText =
      f.GetText(QStringLiteral("seal_txt_changed")).section(QLatin1Char('%'), 0, 0);
  // The message was only posted, so the mark appears once the event loop has run. The row is
  // looked up on each try because the list may be filled again meanwhile.
  ASSERT_TRUE(WaitFor([list] {
    auto* row = dynamic_cast<CListTextElementUI*>(list->GetItemAt(0));
    return row && row->GetText(2).endsWith(QStringLiteral("⚠"));
  }));
  EXPECT_TRUE(
      dynamic_cast<CListTextElementUI*>(list->GetItemAt(0))->GetToolTip().contains(changedText));
  auto* mark = v->FindControl(QStringLiteral("VoteLblSeal"));
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->GetText().contains(changedText)) << mark->GetText().toStdString();
  // Pictures are taken only when a folder for them is set; the checks do not depend on them.
  if (const QString shots = ShotDir(); !shots.isEmpty()) {
    f.SendNotify(f.FindControl(QStringLiteral("btn_agenda_cont")), QStringLiteral("click"));
    Drain();
    v->grab().save(QDir(shots).filePath(QStringLiteral("seal_vote_list.png")));
    f.SendNotify(f.FindControl(QStringLiteral("btn_report")), QStringLiteral("click"));
    w->ShowPage(CReportCount::kPageVoteResult);
    Drain();
    w->grab().save(QDir(shots).filePath(QStringLiteral("seal_report_note.png")));
  }
  const ToolRun database = Verify(out.path(), {h.DbPath()});
  EXPECT_EQ(database.exit, 1) << database.output.toStdString();
  // Unit 3 cast the single oppose, so with its key changed the recount finds none.
  EXPECT_TRUE(database.output.contains(QStringLiteral("oppose: sealed 1, stored 0")))
      << database.output.toStdString();
  // An export made now carries the change in its seal.
  w->ShowPage(CReportCount::kPageVoteResult);
  const QString after = QDir(out.path()).filePath(QStringLiteral("after.csv"));
  ASSERT_TRUE(w->ExportTo(ExportFormat::Csv, after));
  const ToolRun changed = Verify(out.path(), {after, QStringLiteral("--key"), pub});
  // The file itself is unaltered since its export, yet the tool still refuses it because of the
  // vote's status.
  EXPECT_EQ(changed.exit, 1) << changed.output.toStdString();
  EXPECT_TRUE(changed.output.contains(QStringLiteral("changed     vote \"V1\"")));

  // The private key: in no export, no seal, not in the database and not in what was printed.
  const QByteArray keyFile = ReadAll(QDir(h.dir.path()).filePath(QStringLiteral("zel-seal.key")));
  // Secures the layout the next lines rely on: 8 leading bytes, then 32 bytes of seed.
  ASSERT_EQ(keyFile.size(), 40);
  const QByteArray seed = keyFile.mid(8);
  // The seed is searched as hex in both cases, as Base64 and raw. The first 16 raw bytes are
  // enough to find a whole raw copy too.
  const QList<QByteArray> forms = {seed.toHex(), seed.toHex().toUpper(), seed.toBase64(),
                                   seed.left(16)};
  QStringList files = exports;
  for (const QString& e : exports) files << e + QStringLiteral(".seal");
  // A workbook's parts are compressed inside the zip, where a search of the file would miss them,
  // so they are searched unpacked as well.
  const QString unpackedAll = QDir(out.path()).filePath(QStringLiteral("all"));
  ASSERT_TRUE(Unzip(xlsx, unpackedAll));
  for (const QString& part : QDir(unpackedAll + QStringLiteral("/xl")).entryList(QDir::Files))
    files << unpackedAll + QStringLiteral("/xl/") + part;
  // From here on f, v, w, note, list and mark point to destroyed objects and must not be used.
  h.frame.reset();  // the database closed, its log in the file
  CReportCount::SetFileOpener(nullptr);
  const QByteArray printed = log.Restore();
  for (const QString& file : files) {
    const QByteArray bytes = ReadAll(file);
    for (const QByteArray& form : forms) EXPECT_FALSE(bytes.contains(form)) << file.toStdString();
  }
  for (const QByteArray& form : forms) {
    EXPECT_FALSE(printed.contains(form));
    EXPECT_FALSE(ReadAll(h.DbPath()).contains(form));
  }
}

namespace {

// The harness's main window made again on its database, as the next start of the program.
void Restart(ShellHarness& h) {
  // The old window has to release the database before a new one opens the same file.
  h.frame.reset();
  h.quits.clear();  // the closed window's own end
  h.frame = std::make_unique<MainFrame>(h.DbPath());
  // The new window gets the emulator's address and port again before the login starts.
  _tagPar& par = h.frame->Par();
  const uint8_t loopback[4] = {127, 0, 0, 1};
  std::memcpy(par.ip, loopback, 4);
  par.port = h.unit.Port();
  par.interfaceIndex = kLoginTcp;
  // The handlers belonged to the old window, so each one is installed anew.
  h.frame->SetQuitHandler([&h](int code) { h.quits.push_back(code); });
  h.frame->Procedure().SetFailurePauseMs(0);
  // The zero timer confirms only after the observer has returned and events are processed; with
  // the dialog as its context it is dropped if the dialog is gone by then.
  h.frame->SetLoginObserver(
      [&h](CLoginDlg& dlg) { QTimer::singleShot(0, &dlg, [&dlg] { dlg.Confirm(); }); });
}

}  // namespace

TEST(SealProgram, AChangedResultOrAMissingKeyIsSaidAfterTheLogin) {
  ShellHarness h;
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("V1");
  vote->voteType = kVoteResolution;
  vote->lastExpected = 2;
  vote->lastVoted = 2;
  vote->finalKey[1] = vote->finalKey[2] = 1;
  // Saved first as running and then as finished, so the database sees the vote end as it does in a
  // real run.
  vote->state = kAgendaRunning;
  ASSERT_TRUE(h.frame->Database().Votes().Save(*vote));
  vote->state = kAgendaFinished;
  ASSERT_TRUE(h.frame->Database().Votes().Save(*vote));
  h.frame.reset();
  // Unit 1's agree becomes an oppose behind the program's back.
  const QString script = QDir(h.dir.path()).filePath(QStringLiteral("change.sql"));
  QFile sql(script);
  ASSERT_TRUE(sql.open(QIODevice::WriteOnly));
  // The same splice one place earlier in the array: 6559 bytes stay, four are replaced, and the
  // rest follows from 6564. Unit 1's key goes from 1 to 2. No WHERE is needed, as the test saved
  // only this vote.
  sql.write(QByteArray("PRAGMA key = '") + kDefaultDatabasePassword +
            "';\nPRAGMA cipher_page_size = 4096;\n"
            "UPDATE ZelAgendarVote SET Vote = CAST(substr(Vote, 1, 6559) || X'02000000' || "
            "substr(Vote, 6564) AS BLOB);\n");
  sql.close();
  QProcess shell;
  shell.setStandardInputFile(script);
  shell.start(QStringLiteral("sqlcipher"), {h.DbPath()});
  ASSERT_TRUE(shell.waitForFinished(60000) && shell.exitCode() == 0);

  Restart(h);
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  const QString changed = h.frame->GetText(QStringLiteral("seal_txt_start"));
  EXPECT_EQ(h.Messages(changed), 1);

  // A key file that cannot be read: said once, and the file is left as it was.
  const QString keyFile = QDir(h.dir.path()).filePath(QStringLiteral("zel-seal.key"));
  QFile key(keyFile);
  // Six bytes instead of the 40 of a proper key file.
  ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate) && key.write("broken") == 6);
  key.close();
  Restart(h);
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(h.Messages(h.frame->GetText(QStringLiteral("seal_txt_no_key"))), 1);
  EXPECT_TRUE(h.frame->AboutText().contains(QStringLiteral("zel-seal.key")));
  // A new key written over it would not match the seals already made with the old one.
  EXPECT_EQ(ReadAll(keyFile), QByteArray("broken"));
}
