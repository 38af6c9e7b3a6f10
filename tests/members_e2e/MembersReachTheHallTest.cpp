// A 40-row member sheet with photos imported in the member window reaches the live seat map and
// the unit popup's card through the main window's routing of UM_MEMBERS_CHANGED.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include "MeetingFixture.h"
#include "ModalHelper.h"
#include "QtTestEnv.h"
#include "app/CMessageRouter.h"
#include "app/CWinImpComm.h"
#include "comm/WindowMessages.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "premeet/CPreMtMemberPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetMember.h"
#include "premeet/MemberExport.h"
#include "premeet/MemberImportColumns.h"
#include "premeet/MemberImportDlg.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CToolkit.h"

using MembersReachTheHallTest = MeetingTest;

// The steps depend on each other: the import posts a message to the frame, the router turns that
// into a refresh of the hall, and only then can seat and popup show the new name.
TEST_F(MembersReachTheHallTest, AnImportedSheetRenamesTheSeatsAndThePopupsCard) {
  CMeetControl* meet = frame->Meet();
  // Choosing the first meeting makes the map show that meeting's agenda, so the import has to
  // reach a chosen meeting and not just the default one.
  meet->FindControl<CListUI>(QStringLiteral("MtLstMeetList"))->SelectItem(0);
  meet->show();
  Drain();
  CAgendarUnitCont* popup = frame->Popup();
  CUnitAgendarMem* seat = meet->SeatOf(12);
  ASSERT_TRUE(seat);
  // The number is read from the seat rather than assumed, because it need not equal the unit
  // address. The expected name and photo are built from it.
  const int member = seat->PopupInfo().memberNumber;
  ASSERT_GE(member, 1);

  // The sheet: members 1..40, each with a photo file beside it.
  QTemporaryDir dir;
  // QImage::save does not create folders, so this one has to exist before the photos are written.
  QDir(dir.path()).mkpath(QStringLiteral("photos"));
  std::vector<QStringList> rows;
  QStringList header;
  // Header and rows walk the same column list, so each cell lands under its own heading whatever
  // the order of the columns.
  for (const MemberColumnInfo& c : MemberImportColumns::All())
    header << MemberImportColumns::Header(c.column, QStringLiteral("en"));
  rows.push_back(header);
  for (int n = 1; n <= 40; ++n) {
    QImage photo(120, 150, QImage::Format_RGB32);
    // The hue steps by 47 degrees and wraps at 360, so neighbours get clearly different photos:
    // member 1 has 47, member 8 has 376 - 360 = 16.
    photo.fill(QColor::fromHsv((n * 47) % 360, 140, 230));
    QPainter p(&photo);
    p.setBrush(Qt::white);
    p.drawEllipse(35, 20, 50, 56);
    p.drawRect(20, 86, 80, 64);
    // Painting has to end before the image is saved.
    p.end();
    photo.save(QDir(dir.path()).filePath(QStringLiteral("photos/%1.png").arg(n)));
    QStringList row;
    for (const MemberColumnInfo& c : MemberImportColumns::All()) {
      switch (c.column) {
        case MemberColumn::Number:
          row << QString::number(n);
          break;
        case MemberColumn::Name:
          row << QStringLiteral("Imported Delegate %1").arg(n);
          break;
        case MemberColumn::Post:
          row << QStringLiteral("Rapporteur");
          break;
        case MemberColumn::Delegation:
          // The remainder spreads the forty members over four delegations, numbered 0 to 3, with
          // ten members each.
          row << QStringLiteral("Imported Delegation %1").arg(n % 4);
          break;
        case MemberColumn::Sex:
          row << (n % 2 ? QStringLiteral("female") : QStringLiteral("male"));
          break;
        case MemberColumn::Photo:
          // The path is relative, so the import has to resolve it from the folder of the sheet.
          row << QStringLiteral("photos/%1.png").arg(n);
          break;
        // Columns the test does not use still get an empty cell; without it the later cells would
        // slide under the wrong heading.
        default:
          row << QString();
          break;
      }
    }
    rows.push_back(row);
  }
  const QString sheet = QDir(dir.path()).filePath(QStringLiteral("delegates.xlsx"));
  QString error;
  ASSERT_TRUE(MemberExport::WriteXlsx(sheet, rows, &error)) << error.toStdString();

  auto* members = new CPremeetMember;
  // The resource is set before Create, which is given only the name of the skin to build from.
  members->SetParentResource(CWinImpComm::MainResource());
  ASSERT_TRUE(members->Create(nullptr, QStringLiteral("PREMEETMEMBER"), WindowKind::Frame));
  // The page's list may not exist yet when Create returns, so the test waits for it before
  // importing.
  ASSERT_TRUE(WaitFor([members] { return members->Page()->List() != nullptr; }));
  // The answer is arranged before the import starts, because ImportFile does not return until the
  // modal dialog is closed.
  WhenModal<CMemberImportDlg>([](CMemberImportDlg& d) { d.Close(CMemberImportDlg::kConfirmed); });
  EXPECT_EQ(members->Page()->ImportFile(sheet), 40);

  // The main window's routing of what the member window posted.
  CMessageRouter router(*frame, *frame);
  // Forty imported rows must lead to a single change message, not one for each member.
  ASSERT_EQ(std::count_if(frame->posted.begin(), frame->posted.end(),
                          [](const auto& p) { return p.message == UM_MEMBERS_CHANGED; }),
            1);
  // The test frame only records posted messages, so they are played through a real router here, in
  // the order they were posted, with their parameters.
  for (const auto& [message, wParam, lParam] : frame->posted) router.Route(message, wParam, lParam);
  Drain();

  const QString expected = QStringLiteral("Imported Delegate %1").arg(member);
  // The seat is looked up again because the refresh may have replaced the one held from before the
  // import.
  seat = meet->SeatOf(12);
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->PopupInfo().name, expected)
      << "the seat map was rebuilt from the refreshed agenda";
  ASSERT_TRUE(seat->ShowPopupAt(QPoint(10, 10)));
  Drain();
  EXPECT_EQ(popup->FindControl<CLabelUI>(QStringLiteral("agmct_mem_name"))->GetText(), expected);
  EXPECT_EQ(popup->PhotoName(), CPreMtMemberTable::PictureName(member))
      << "the photo from the database";

  const QString shots = qEnvironmentVariable("ZEL_SHOT_DIR");
  // The pictures are taken only when the variable names a folder; an ordinary run skips this
  // block, and no check depends on it.
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    CToolkit::LoadTheme();
    meet->resize(1600, 940);
    Drain();
    meet->grab().save(QDir(shots).filePath(QStringLiteral("members_imported_hall.png")));
    popup->grab().save(QDir(shots).filePath(QStringLiteral("members_imported_popup.png")));
  }
  members->Destroy();
  delete members;
}

// The operator's case: no meeting chosen, so the live map shows the default agenda. A three-row
// CSV (Chinese names, a quoted comma, one photo) renames members 1..3; every other seat keeps its
// member, and the names are still there after the blocks went through the database.
TEST_F(MembersReachTheHallTest, ACsvImportKeepsEveryNameOnTheDefaultMap) {
  CMeetControl* meet = frame->Meet();
  meet->show();
  Drain();
  std::map<int, QString> before;  // address -> line 1 text
  // The texts are captured before the import, as they are the reference for every seat whose
  // member is not in the sheet.
  for (CUnitAgendarMem* seat : meet->Seats()) before[seat->GetAddress()] = seat->Line1Text();
  ASSERT_EQ(before.size(), 42u);
  std::map<int, int> memberAt;  // member number -> address
  for (CUnitAgendarMem* seat : meet->Seats()) {
    const int n = seat->PopupInfo().memberNumber;
    ASSERT_GE(n, 1) << "the sample hall seats a member on every unit";
    // Members and units are numbered separately, so this map leads from a number in the CSV back
    // to the seat that should change.
    memberAt[n] = seat->GetAddress();
    ASSERT_EQ(seat->Line1Text(), seat->PopupInfo().name);
  }

  QTemporaryDir dir;
  QImage photo(60, 80, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  ASSERT_TRUE(photo.save(QDir(dir.path()).filePath(QStringLiteral("wang.png"))));
  const QString sheet = QDir(dir.path()).filePath(QStringLiteral("members.csv"));
  QFile f(sheet);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The quotes keep "Chair, finance" in one cell. Rows 2 and 3 end in a comma, which leaves their
  // photo cell empty.
  f.write(QStringLiteral("Number,Name,Post,Photo\n"
                         "1,王小明,\"Chair, finance\",wang.png\n"
                         "2,李华,Rapporteur,\n"
                         "3,张伟,Member,\n")
              .toUtf8());
  // Closing writes out the buffered text; the import opens the file by its path and would
  // otherwise find it incomplete.
  f.close();

  auto* members = new CPremeetMember;
  members->SetParentResource(CWinImpComm::MainResource());
  ASSERT_TRUE(members->Create(nullptr, QStringLiteral("PREMEETMEMBER"), WindowKind::Frame));
  ASSERT_TRUE(WaitFor([members] { return members->Page()->List() != nullptr; }));
  WhenModal<CMemberImportDlg>([](CMemberImportDlg& d) { d.Close(CMemberImportDlg::kConfirmed); });
  EXPECT_EQ(members->Page()->ImportFile(sheet), 3);
  CMessageRouter router(*frame, *frame);
  for (const auto& [message, wParam, lParam] : frame->posted) router.Route(message, wParam, lParam);
  Drain();

  const std::map<int, QString> renamed = {
      {1, QStringLiteral("王小明")}, {2, QStringLiteral("李华")}, {3, QStringLiteral("张伟")}};
  // Gives the text a seat should show after the import. If member 2 sits at unit 12, unit 12 must
  // show 李华; a unit whose member is not among the three keeps its earlier text. The count check
  // stops memberAt from gaining an entry through the index operator.
  const auto expected = [&](int address) {
    for (const auto& [n, name] : renamed)
      if (memberAt.count(n) && memberAt[n] == address) return name;
    return before[address];
  };
  ASSERT_EQ(meet->Seats().size(), 42u);
  for (CUnitAgendarMem* seat : meet->Seats())
    EXPECT_EQ(seat->Line1Text().toStdString(), expected(seat->GetAddress()).toStdString())
        << "seat " << seat->GetAddress();
  // The post arrives without its quotes and with its comma, so the cell was not split.
  EXPECT_EQ(RecordQString(frame->Par().members[1].post), QStringLiteral("Chair, finance"));

  // The blocks as the next start reads them.
  CMeetDatabase again;
  const std::string copy = QDir(dir.path()).filePath(QStringLiteral("copy.acs")).toStdString();
  // Reading a backup through a second database object shows what was really stored, not what the
  // frame still holds in memory.
  ASSERT_TRUE(frame->Database().Backup(copy));
  // The settings path is set before Open and names a file that this test does not create.
  again.SetSettingsPath(QDir(dir.path()).filePath(QStringLiteral("none.ini")).toStdString());
  again.Open(copy);
  ASSERT_TRUE(again.IsOpen());
  for (const auto& [address, line] : before) {
    // In the default agenda the slots can be looked up by unit address, so the same expectation
    // serves for the map and the stored block.
    EXPECT_EQ(RecordQString(again.Par().defaultAgenda.slots[address].member.name).toStdString(),
              expected(address).toStdString())
        << "seat " << address << " after a restart";
  }
  // The copy is closed while its temporary folder still exists; the folder goes when the test
  // ends.
  again.Close();
  members->Destroy();
  delete members;
}
