// Language texts: own skin, then the parent resource; languages with fallbacks.
#include "QtTestEnv.h"
#include "TestWindow.h"
#include "toolkit/CQtDialogs.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {
// EXPECT rather than ASSERT, which only functions returning void may use; the parser's own message
// says what was wrong with the skin.
std::shared_ptr<CSkinResource> Parse(const char* xml) {
  QString error;
  auto r = CSkinResource::Parse(QByteArray(xml), "t.xml", &error);
  EXPECT_TRUE(r) << error.toStdString();
  return r;
}
}  // namespace

// The chain is child, parent, grand. k_both stands in the first and the last, and the nearest
// wins; k_grand is found two steps up, and without a Chinese text it yields its value.
TEST(Texts, LookupWalksTheParentChainAndYieldsNullWhenNoSkinDefinesTheKey) {
  auto grand = Parse(
      R"(<Window><Default name="k_grand" value="G"/><Default name="k_both" value="from grand"/></Window>)");
  auto parent = Parse(R"(<Window><Default name="k_parent" value="P" zh="父"/></Window>)");
  auto child = Parse(
      R"(<Window><Default name="k_both" value="from child"/><Default name="k_empty" value=""/></Window>)");
  parent->SetParent(grand);
  child->SetParent(parent);
  struct Case {
    const char* key;
    const char* lang;
    QString expected;
  } cases[] = {
      {"k_both", "en", "from child"},  // own skin first
      {"k_parent", "en", "P"},        {"k_parent", "zh", QString::fromUtf8("父")},
      {"k_grand", "zh", "G"},  // no Chinese text: the value
      {"k_empty", "en", ""},   // defined but empty: not null
  };
  for (const Case& c : cases) {
    // QString compares a null and an empty text as equal, so k_empty needs the separate isNull
    // check to prove that the key was found.
    const QString t = child->GetText(c.key, c.lang);
    EXPECT_EQ(t, c.expected) << c.key << " " << c.lang;
    EXPECT_FALSE(t.isNull()) << c.key;
  }
  EXPECT_TRUE(child->GetText("k_missing", "en").isNull());
}

TEST(Texts, MainSkinDefinesEveryKeyInBothLanguages) {
  QString error;
  auto main = CSkinResource::Load(SourceSkinFolder() + "/Main.xml", &error);
  ASSERT_TRUE(main) << error.toStdString();
  // Keys the windows look up by name (a sample from every area).
  for (const char* key :
       {"main_txt_msg_tips", "main_txt_msg_err", "main_txt_msg_warn", "main_txt_exec_ok",
        "main_txt_exec_fail", "main_txt_SureExecQu", "strLoginPassError", "strEndVoteTips",
        "mthl_str_drago", "cfgadr_txt_wait_check", "syt_str_all_unit", "MtStrNull"}) {
    EXPECT_FALSE(main->GetText(key, "en").isEmpty()) << key;
    EXPECT_FALSE(main->GetText(key, "zh").isEmpty()) << key;
  }
  // A key without a Chinese text falls back to its value and would pass the loop above; for this
  // key the two texts must really differ.
  EXPECT_NE(main->GetText("main_txt_msg_err", "en"), main->GetText("main_txt_msg_err", "zh"));
}

// A real message box of the toolkit's dialogs names its buttons in the program's language.
TEST(Texts, MessageBoxButtonsComeFromTheOwnersSkins) {
  CToolkit::SetLanguage(QStringLiteral("zh"));
  CRecordingWindow owner;
  ASSERT_TRUE(
      owner.Build(R"(<Window size="200,100"><Default name="main_btn_ok" value="OK" zh="确定"/>
    <Default name="main_btn_cancel" value="Cancel" zh="取消"/><VerticalLayout/></Window>)"));
  QStringList seen;
  // MessageBox blocks in a modal event loop, so the answer is queued beforehand and runs inside
  // that loop. Without reject() the call below would keep waiting for a click.
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (QAbstractButton* b : box->buttons()) seen << b->text();
    box->reject();
  });
  CQtDialogs dialogs;
  dialogs.MessageBox(&owner, QStringLiteral("text"), QStringLiteral("caption"),
                     MsgButtons::OkCancel, MsgIcon::Question);
  // No fixture resets the language for this suite, so the test does it itself.
  CToolkit::SetLanguage(QStringLiteral("en"));
  // The order of the buttons depends on the platform's style, so sorting takes it out of the
  // comparison.
  seen.sort();
  EXPECT_EQ(seen, (QStringList{QString::fromUtf8("取消"), QString::fromUtf8("确定")}));
}
