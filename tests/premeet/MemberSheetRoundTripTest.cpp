// A member workbook written and read back in one process: the writer (libxlsxwriter) and the
// reader (QuaZip) both carry a minizip, and neither may answer the other's zip calls.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "premeet/MemberExport.h"
#include "premeet/MemberImportReader.h"

TEST(MemberSheetRoundTrip, WorkbookWrittenThenReadInTheSameProcess) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("members.xlsx"));
  const std::vector<QStringList> rows = {{QStringLiteral("Number"), QStringLiteral("Name")},
                                         {QStringLiteral("1"), QStringLiteral("李伟")},
                                         {QStringLiteral("2"), QStringLiteral("Anna Berg")}};
  QString error;
  ASSERT_TRUE(MemberExport::WriteXlsx(path, rows, &error)) << error.toStdString();
  SheetRows back;
  ASSERT_TRUE(MemberImportReader::Read(path, back, &error)) << error.toStdString();
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].value(1), QStringLiteral("李伟"));
  EXPECT_EQ(back[2].value(0), QStringLiteral("2"));
}
