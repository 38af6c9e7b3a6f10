// Renders the member window (list, edit form with a photo, card), the import preview and the
// choice lists to PNG files in English and Chinese when ZEL_SHOT_DIR names a folder.
#include <QDir>
#include <QPixmap>

#include "MemberFixture.h"
#include "ModalHelper.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "premeet/CMemListCustomDlg.h"
#include "premeet/CPreMtMemberPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetMember.h"
#include "premeet/MemberImportDlg.h"
#include "report/CListSearch.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CToolkit.h"

using MemberScreenshotTest = MemberTest;

// Each language gets a full pass on a new frame with the same six members, so the two sets of
// pictures differ by language only. Within a pass the order matters: the edit form is dropped
// before the imports, and the delete comes last because it changes the list the other pictures
// show.
TEST_F(MemberScreenshotTest, MemberWindowPreviewAndChoiceLists) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    // The old frame goes before the new one is built. With the assignment alone, make_unique would
    // build the second while the first was still alive. The language is set earlier, so the new
    // frame starts under it.
    frame.reset();
    frame = std::make_unique<MemberFrame>();
    frame->SetList(kListDelegation, {QStringLiteral("Science"), QStringLiteral("Trade"),
                                     QString::fromUtf8("北京代表团")});
    frame->SetList(kListNation, {QStringLiteral("United Kingdom"), QStringLiteral("China")});
    frame->SetList(kListLanguage, {QStringLiteral("English"), QStringLiteral("Chinese")});
    const char* names[] = {"Ada Lovelace", "Lin Wei",     "王芳",
                           "Omar Haddad",  "Marie Curie", "Jean Dupont"};
    for (int i = 0; i < 6; ++i) {
      const int n = i + 1;
      // The entry index runs 0, 1, 2, 0, 1, 2, so each of the first three entries is held by two
      // members.
      frame->PutMember(n, QString::fromUtf8(names[i]),
                       CPreMtMemberTable::Entry(frame->Par().customLists[0], i % 3));
      SetMemberText(frame->Par().members[n].post,
                    i == 0 ? QStringLiteral("Chair") : QStringLiteral("Delegate"));
      SetMemberText(frame->Par().members[n].workPlace, QStringLiteral("Analytical Society"));
      frame->Par().members[n].sex = uint8_t(i % 2 == 0);
    }
    CPremeetMember* w = frame->Window();
    CPreMtMemberPage1* page = w->Page();
    w->show();
    page->List()->SelectItem(0);
    page->Row(2)->SetCheck(0, true);
    page->Edit();
    page->SetPhotoFile(FixturePath(QStringLiteral("photos/ada.png")));
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("members_%1.png").arg(lang)));
    // The edit form stays open across the resize, so this picture shows the same content with less
    // room.
    w->resize(1180, 720);
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("members_small_%1.png").arg(lang)));
    page->Discard();

    // The helper is armed before ImportFile because the modal run starts inside that call. Closing
    // the dialog from the callback is what lets ImportFile return, and the locals captured by
    // reference are still alive then.
    WhenModal<CMemberImportDlg>([&](CMemberImportDlg& d) {
      d.resize(960, 600);
      Drain();
      d.grab().save(QDir(dir).filePath(QStringLiteral("member_import_%1.png").arg(lang)));
      d.Close(CMemberImportDlg::kCancelled);
    });
    page->ImportFile(FixturePath(QStringLiteral("missing_photo.csv")));
    WhenModal<CMemberImportDlg>([&](CMemberImportDlg& d) {
      Drain();
      d.grab().save(QDir(dir).filePath(QStringLiteral("member_import_good_%1.png").arg(lang)));
      d.Close(CMemberImportDlg::kCancelled);
    });
    page->ImportFile(FixturePath(QStringLiteral("good.xlsx")));
    WhenModal<CMemListCustomDlg>([&](CMemListCustomDlg& d) {
      Drain();
      d.grab().save(QDir(dir).filePath(QStringLiteral("member_lists_%1.png").arg(lang)));
      d.Close(CMemListCustomDlg::kCancelled);
    });
    w->FindControl<CButtonUI>(QStringLiteral("mtmbrdat_btn_custom_list"))->click();
    // A search typed and a delete with its undo note, at the desk's two usual sizes.
    page->Row(5)->SetCheck(0, true);
    page->RowClicked(5);
    // The answer to the confirmation is queued before DeleteTicked, which would look for it during
    // the call.
    frame->dialogs.messageAnswers = {IDYES};
    page->DeleteTicked();
    page->Search()->Edit()->setText(QStringLiteral("a"));
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
      w->resize(size);
      Drain();
      // Only the width goes into the name, for example members_search_1280_en.png.
      w->grab().save(QDir(dir).filePath(
          QStringLiteral("members_search_%1_%2.png").arg(size.width()).arg(lang)));
    }
    frame.reset();
  }
  // The language outlives the frame, so it is put back for the tests that follow.
  CToolkit::SetLanguage(QStringLiteral("en"));
}
