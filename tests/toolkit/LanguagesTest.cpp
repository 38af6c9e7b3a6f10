// Interface languages beyond the skins' own: translations read from the .ts files of the skin
// folder, a switch that open windows follow, and right-to-left layouts for Arabic.
#include "QtTestEnv.h"
#include "TestWindow.h"
#include "toolkit/BidiText.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CLanguageCatalog.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// A skin folder of its own with a German catalogue: one finished text, one unfinished, one
// made for an older English text, one obsolete, one with XML entities and a line break.
class LanguageFolder {
 public:
  // The catalogue is written before the folder is set, so it is already there when the toolkit is
  // pointed at it; mkpath comes first because QFile creates no directories.
  LanguageFolder() {
    QDir(dir_.path()).mkpath(QStringLiteral("lang"));
    Write(QStringLiteral("lang/zel_de.ts"), R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context><name>k_done</name>
  <message><location filename="../t.xml"/><source>Microphone</source>
    <translation>Mikrofon</translation></message></context>
<context><name>k_open</name>
  <message><source>Vote</source><translation type="unfinished">Abstimmung</translation></message>
</context>
<context><name>k_stale</name>
  <message><source>Old English</source><translation>Altes Deutsch</translation></message>
</context>
<context><name>k_gone</name>
  <message><source>Gone</source><translation type="obsolete">Weg</translation></message>
</context>
<context><name>k_marks</name>
  <message><source>A &amp; B &lt;%1&gt;</source><translation>A &amp; B
&lt;%1&gt;</translation></message>
</context>
</TS>
)");
    CToolkit::SetSkinFolder(dir_.path());
  }
  // The body of a destructor runs before the members are destroyed, so the toolkit leaves the
  // folder before QTemporaryDir deletes it.
  ~LanguageFolder() { CToolkit::SetSkinFolder(QString()); }
  // The name is relative to the folder, and an existing file is replaced. A failed open is
  // reported but ends only this method, not the test that called it.
  void Write(const QString& name, const char* text) {
    QFile f(QDir(dir_.path()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

 private:
  QTemporaryDir dir_;
};

std::shared_ptr<CSkinResource> Parse(const char* xml) {
  QString error;
  auto r = CSkinResource::Parse(QByteArray(xml), "t.xml", &error);
  EXPECT_TRUE(r) << error.toStdString();
  return r;
}

// Every test ends in English, left to right, whatever it switched to.
class Languages : public ::testing::Test {
 protected:
  // The language belongs to the whole process, so a test that left Arabic set would mirror the
  // windows of the next one. googletest calls this after a failed ASSERT too.
  void TearDown() override { CToolkit::SetLanguage(QStringLiteral("en")); }
};

// The keys set the skin's English against the entries of the German catalogue. For k_stale the
// skin says "New English" while the catalogue translated "Old English", so "Altes Deutsch" is
// passed over and the skin's value is shown.
TEST_F(Languages, TranslationsComeFromTheCatalogueOnlyWhenFinishedAndForTheSameEnglish) {
  LanguageFolder folder;
  auto skin = Parse(R"(<Window>
    <Default name="k_done" value="Microphone" zh="话筒"/>
    <Default name="k_open" value="Vote" zh="表决"/>
    <Default name="k_stale" value="New English"/>
    <Default name="k_gone" value="Gone"/>
    <Default name="k_marks" value="A &amp; B &lt;%1&gt;"/>
    <Default name="k_none" value="Untranslated"/></Window>)");
  struct Case {
    const char* key;
    const char* lang;
    QString expected;
  } cases[] = {
      {"k_done", "de", "Mikrofon"},
      {"k_done", "zh", QString::fromUtf8("话筒")},  // the skin's own language
      {"k_done", "fr", "Microphone"},               // no catalogue for French here: English
      {"k_open", "de", "Vote"},                     // unfinished: English
      {"k_stale", "de", "New English"},             // made for another English text
      {"k_gone", "de", "Gone"},                     // obsolete
      {"k_none", "de", "Untranslated"},             // not in the catalogue
      {"k_marks", "de", "A & B\n<%1>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(skin->GetText(c.key, c.lang).toStdString(), c.expected.toStdString())
        << c.key << " " << c.lang;
  // Null, not empty, tells a key that the skin does not define from one that merely has no
  // translation, which gets its English text as k_none does.
  EXPECT_TRUE(skin->GetText("k_missing", "de").isNull());
}

TEST_F(Languages, ABrokenOrForeignCatalogueIsRefusedWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.ts"));
  // The first text breaks off before its closing tags but holds one complete message, so a size of
  // 0 below shows that entries read before the error are dropped. The second is well-formed XML
  // with a root other than TS.
  for (const char* text :
       {"<TS><context><name>k</name><message><source>a</source><translation>b</translation>",
        "<html><body/></html>"}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    // Closing flushes the buffered bytes to disk; Load is given only the path and could otherwise
    // find an empty file.
    f.close();
    CLanguageCatalog catalog;
    QString error;
    EXPECT_FALSE(catalog.Load(path, &error)) << text;
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(catalog.Size(), 0);
  }
  CLanguageCatalog catalog;
  EXPECT_FALSE(catalog.Load(dir.filePath(QStringLiteral("missing.ts"))));
}

// Case, region and encoding suffix do not matter, but the language part must match as a whole:
// "EN-us" gives "en", while "english" gives nothing although it begins with "en".
TEST_F(Languages, NamesAndLocalesMatchTheLanguagesAndTheDirectionFollows) {
  struct Case {
    const char* name;
    const char* language;  // MatchLanguage; "" for none
  } cases[] = {
      {"de", "de"},    {"de_AT", "de"}, {"fr-CA", "fr"}, {"es_ES.UTF-8", "es"},
      {"ar_EG", "ar"}, {"zh_CN", "zh"}, {"EN-us", "en"}, {"english", ""},
      {"xx", ""},      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CToolkit::MatchLanguage(QString::fromLatin1(c.name)).toStdString(), c.language)
        << c.name;
  // The first start follows the desktop: its first language that ZEL speaks.
  EXPECT_EQ(CToolkit::LanguageOfLocales({"pt-BR", "fr-FR", "en-US"}), "fr");
  EXPECT_EQ(CToolkit::LanguageOfLocales({"ar-EG"}), "ar");
  EXPECT_EQ(CToolkit::LanguageOfLocales({"C", "ja_JP"}), "en");
  EXPECT_EQ(CToolkit::LanguageOfLocales({}), "en");
  EXPECT_EQ(CToolkit::Languages(), (QStringList{"en", "zh", "de", "fr", "es", "ar"}));

  CToolkit::SetLanguage(QStringLiteral("ar_SA"));
  EXPECT_EQ(CToolkit::Language(), "ar");
  EXPECT_TRUE(CToolkit::IsRightToLeft());
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
  CToolkit::SetLanguage(QStringLiteral("xx"));  // unknown: English
  EXPECT_EQ(CToolkit::Language(), "en");
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  for (const QString& l : CToolkit::Languages())
    EXPECT_FALSE(CToolkit::LanguageName(l).isEmpty()) << l.toStdString();
  EXPECT_EQ(CToolkit::LanguageName(QStringLiteral("ar")), QString::fromUtf8("العربية"));
}

class SwitchingWindow : public CRecordingWindow {
 public:
  int languageChanges = 0;

 protected:
  void OnLanguageChanged() override { ++languageChanges; }
};

// Texts written as "@key" must follow each switch, literal texts and those set by code must stay.
// The loop compares what is shown with the window's own GetText; the literal "Microphone" after it
// pins the final state.
TEST_F(Languages, OpenWindowsShowTheirSkinTextsAnewButKeepWhatCodeWrote) {
  LanguageFolder folder;
  // The French vote text carries "(fr)" so that it differs from the English "Vote"; with equal
  // texts a button that failed to follow would go unnoticed.
  folder.Write(QStringLiteral("lang/zel_fr.ts"), R"(<TS version="2.1" language="fr">
<context><name>k_mic</name><message><source>Microphone</source><translation>Micro</translation></message></context>
<context><name>k_vote</name><message><source>Vote</source><translation>Vote (fr)</translation></message></context>
<context><name>k_tip</name><message><source>Opens it</source><translation>Ouvre</translation></message></context>
</TS>)");
  CToolkit::SetLanguage(QStringLiteral("en"));
  SwitchingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="300,200">
    <Default name="k_mic" value="Microphone" zh="话筒"/>
    <Default name="k_vote" value="Vote" zh="表决"/>
    <Default name="k_tip" value="Opens it" zh="打开"/>
    <VerticalLayout>
      <Label name="lab" text="@k_mic" for="ed"/>
      <Edit name="ed"/>
      <Label name="code" text="@k_vote"/>
      <Button name="btn" text="@k_vote" tooltip="@k_tip"/>
      <Label name="plain" text="Microphone"/>
      <Combo name="cb"><ListLabelElement text="@k_mic"/><ListLabelElement text="USB"/></Combo>
    </VerticalLayout></Window>)"));
  // From here on the label no longer shows the text of k_vote, and a later switch must not bring
  // the skin's text back over it.
  w.FindControl(QStringLiteral("code"))->SetText(QStringLiteral("12 present"));
  int heard = 0;
  // The listener refers to the local variable heard, so it has to be removed before the test
  // returns.
  const int listener = CToolkit::AddLanguageListener([&heard] { ++heard; });

  // Starting from English, each of the three is a real change, hence the counts of 3 below. French
  // comes from the catalogue, Chinese from the skin's zh attributes.
  for (const char* lang : {"fr", "zh", "en"}) {
    CToolkit::SetLanguage(QString::fromLatin1(lang));
    const QString mic = w.GetText(QStringLiteral("k_mic"));
    EXPECT_EQ(w.FindControl(QStringLiteral("lab"))->GetText(), mic) << lang;
    EXPECT_EQ(w.FindControl(QStringLiteral("btn"))->GetText(), w.GetText(QStringLiteral("k_vote")))
        << lang;
    EXPECT_EQ(w.FindControl(QStringLiteral("btn"))->GetToolTip(),
              w.GetText(QStringLiteral("k_tip")))
        << lang;
    EXPECT_EQ(w.FindControl(QStringLiteral("code"))->GetText(), "12 present") << lang;
    EXPECT_EQ(w.FindControl(QStringLiteral("plain"))->GetText(), "Microphone") << lang;
    auto* combo = w.FindControl<CComboUI>(QStringLiteral("cb"));
    EXPECT_EQ(combo->GetItemText(0), mic) << lang;
    EXPECT_EQ(combo->GetItemText(1), "USB") << lang;
    // The edit is heard by its label's new text.
    QAccessibleInterface* edit =
        QAccessible::queryAccessibleInterface(w.FindControl(QStringLiteral("ed"))->GetWidget());
    EXPECT_EQ(edit->text(QAccessible::Name), mic) << lang;
  }
  EXPECT_EQ(w.FindControl(QStringLiteral("lab"))->GetText(), "Microphone");
  EXPECT_EQ(w.languageChanges, 3);
  EXPECT_EQ(heard, 3);
  CToolkit::SetLanguage(QStringLiteral("en"));  // no change: nobody is told
  EXPECT_EQ(heard, 3);
  CToolkit::RemoveLanguageListener(listener);
}

// Mirroring keeps each width and reflects the position within the parent: the new x is the
// parent's width - x - width, here with a parent 300 wide.
TEST_F(Languages, RightToLeftMirrorsTheLayoutsButNotAContainerThatKeepsItsDirection) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="300,100">
    <VerticalLayout>
      <HorizontalLayout name="row" height="40" inset="10,0,0,0" childpadding="5">
        <Control name="a" width="50"/><Control name="b" width="60"/><Control name="rest"/>
      </HorizontalLayout>
      <Container name="hall" height="60" direction="ltr">
        <Control name="seat" float="true" pos="20,10,50,40"/>
      </Container>
    </VerticalLayout></Window>)"));
  w.show();
  // Drain lets queued layout work finish before the geometry is read, which is relative to the
  // parent widget.
  auto geometry = [&w](const char* name) {
    Drain();
    return w.FindControl(QString::fromLatin1(name))->GetWidget()->geometry();
  };
  // Control a starts after the inset of 10, b at 10 + 50 + 5 = 65, and rest at 65 + 60 + 5 = 130,
  // from where it fills the remaining 170 up to 300.
  EXPECT_EQ(geometry("a"), QRect(10, 0, 50, 40));
  EXPECT_EQ(geometry("b"), QRect(65, 0, 60, 40));
  EXPECT_EQ(geometry("rest"), QRect(130, 0, 170, 40));
  // The four numbers of pos are left, top, right and bottom, so the size is 50 - 20 by 40 - 10.
  EXPECT_EQ(geometry("seat"), QRect(20, 10, 30, 30));

  CToolkit::SetLanguage(QStringLiteral("ar"));
  EXPECT_EQ(geometry("a"), QRect(240, 0, 50, 40));  // the inset is on the right now
  // 300 - 65 - 60 = 175, and for rest 300 - 130 - 170 = 0.
  EXPECT_EQ(geometry("b"), QRect(175, 0, 60, 40));
  EXPECT_EQ(geometry("rest"), QRect(0, 0, 170, 40));
  EXPECT_EQ(geometry("seat"), QRect(20, 10, 30, 30));  // the hall keeps left to right

  CToolkit::SetLanguage(QStringLiteral("en"));
  EXPECT_EQ(geometry("a"), QRect(10, 0, 50, 40));
}

// A run needs at least two number groups. In "1 (1280 x 720)" the bracket separates the 1 from the
// rest, so only 1280 x 720 is enclosed, while the space before 10:30 joins date and time into one
// run.
TEST_F(Languages, NumberRunsAreHeldLeftToRightAndOtherTextsAreLeftAlone) {
  const QString lri(QChar(0x2066)), pdi(QChar(0x2069));
  const QString ar = QString::fromUtf8("الحاضرون");
  struct Case {
    QString text, expected;
  } cases[] = {
      {"12 / 40", lri + "12 / 40" + pdi},
      {ar + ": 12 / 40", ar + ": " + lri + "12 / 40" + pdi},
      {"3 / 1 / 2025 10:30-11:45", lri + "3 / 1 / 2025 10:30-11:45" + pdi},
      {"127.0.0.1:5000", lri + "127.0.0.1:5000" + pdi},
      {ar + " 1 (1280 x 720)", ar + " 1 (" + lri + "1280 x 720" + pdi + ")"},
      {"2 + 40", lri + "2 + 40" + pdi},
      {"12", "12"},  // one number reads the same either way
      {ar + " 12 " + ar, ar + " 12 " + ar},
      {"Unit 12", "Unit 12"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bidi::KeepNumbersLeftToRight(c.text), c.expected) << c.text.toStdString();
}

}  // namespace
