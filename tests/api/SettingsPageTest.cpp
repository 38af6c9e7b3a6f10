// The remote-control settings page: tokens made on the first enabling, shown once and kept only
// as salted hashes; wrong values are refused with a message and nothing is written.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ApiFixture.h"
#include "Ado/CSettings.h"
#include "QtTestEnv.h"
#include "api/ApiToken.h"
#include "api/CApiSettingsDlg.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CToolkit.h"

namespace {
// Walks the settings page through one full round for each of two interface languages, then opens
// it once more with what the last round saved. Each round goes from untouched defaults to ticking
// the box, reading the tokens and refusals, two refused saves and one accepted save, whose result
// and file are then checked. The helper searches the recorded dialog calls for a message with
// exactly the given text. An empty text never matches, so an empty lookup cannot pass for a shown
// message.
bool ShownText(const ApiFrame& frame, const QString& text) {
  for (const auto& c : frame.dialogs.calls)
    if (c.kind == QLatin1String("message") && c.text == text && !text.isEmpty()) return true;
  return false;
}
}  // namespace

TEST_F(ApiTest, SettingsPageMakesTokensOnceAndStoresOnlyTheirHashes) {
  QTemporaryDir dir;
  CSettings file(QDir(dir.path()).filePath(QStringLiteral("Zel.ini")).toStdString());
  const ApiSettings defaults = ApiSettings::Load(file);
  ApiSettings saved;
  CApiRefusalLog refusals;
  // Three equal refusals must fold into one line with a count, and the other address, added last,
  // must come first.
  for (int i = 0; i < 3; ++i)
    refusals.Add(QStringLiteral("192.0.2.7"), CApiRefusalLog::Reason::WrongToken);
  refusals.Add(QStringLiteral("192.0.2.9"), CApiRefusalLog::Reason::Origin);
  for (const char* lang : {"en", "zh"}) {
    CToolkit::SetLanguage(QString::fromLatin1(lang));
    // Both rounds start from the defaults, not from the previous result, so ticking the box has to
    // make tokens each time.
    auto dlg = std::make_unique<CApiSettingsDlg>(defaults, &file, &refusals);
    dlg->SetParentResource(CWinImpComm::MainResource());
    ASSERT_TRUE(dlg->Create(nullptr, QString(), WindowKind::Dialog));
    dlg->show();
    auto* enabled = dlg->FindControl<CCheckBoxUI>(QStringLiteral("api_chk_enabled"));
    ASSERT_TRUE(WaitFor([&] {
      return enabled && dlg->FindControl<CEditUI>(QStringLiteral("api_edt_port"))->GetText() ==
                            QStringLiteral("6080");
    }));
    EXPECT_FALSE(enabled->GetCheck());
    EXPECT_EQ(dlg->FindControl<CEditUI>(QStringLiteral("api_edt_address"))->GetText(),
              QStringLiteral("127.0.0.1"));
    enabled->SetCheck(true);
    Drain();
    // These must stop the test: contains() is true for an empty string, so an empty token would
    // satisfy the checks on the shown text.
    ASSERT_FALSE(dlg->NewToken().isEmpty());
    ASSERT_FALSE(dlg->NewReadOnlyToken().isEmpty());
    ASSERT_FALSE(dlg->NewChairToken().isEmpty());
    const QString shown = dlg->FindControl(QStringLiteral("api_edt_tokens"))->GetText();
    EXPECT_TRUE(shown.contains(dlg->NewToken()));
    // Everything after the # is a URL fragment, which a browser does not send in its HTTP request.
    EXPECT_TRUE(shown.contains(QStringLiteral("/#token=") + dlg->NewReadOnlyToken()));
    // The chairman's console has an address of its own.
    EXPECT_TRUE(shown.contains(QStringLiteral("/chair#token=") + dlg->NewChairToken()))
        << shown.toStdString();
    // The last refusals, newest first, a repeated one counted on its line.
    const QStringList lines =
        dlg->FindControl(QStringLiteral("api_edt_refusals"))->GetText().split(QLatin1Char('\n'));
    // Four refusals from two addresses give two lines; the size is asserted because both are
    // indexed next.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("192.0.2.9")) &&
                lines[0].contains(dlg->GetText(QStringLiteral("api_refused_origin"))));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("192.0.2.7  ") +
                                  dlg->GetText(QStringLiteral("api_refused_token")) +
                                  QStringLiteral(" (×3)")))
        << lines[1].toStdString();
    // If the lookup merely echoed its key, the comparison above could still agree, so the text
    // must differ from the key.
    EXPECT_NE(dlg->GetText(QStringLiteral("api_refused_token")),
              QStringLiteral("api_refused_token"));
    if (const QString shots = ShotDir(); !shots.isEmpty()) {
      dlg->grab().save(
          QDir(shots).filePath(QStringLiteral("api_settings_%1.png").arg(QLatin1String(lang))));
    }

    // A wrong port is refused and nothing is written.
    dlg->FindControl<CEditUI>(QStringLiteral("api_edt_port"))->SetText(QStringLiteral("70000"));
    // 70000 is above 65535, the highest port a 16-bit number holds.
    EXPECT_FALSE(dlg->Save());
    EXPECT_TRUE(ShownText(*frame, dlg->GetText(QStringLiteral("api_bad_port"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file.Path())));
    // The port is corrected first, which leaves the address as the only value that can be refused.
    dlg->FindControl<CEditUI>(QStringLiteral("api_edt_port"))->SetText(QStringLiteral("6081"));
    dlg->FindControl<CEditUI>(QStringLiteral("api_edt_address"))
        ->SetText(QStringLiteral("localhost"));
    EXPECT_FALSE(dlg->Save());
    EXPECT_TRUE(ShownText(*frame, dlg->GetText(QStringLiteral("api_bad_address"))));
    dlg->FindControl<CEditUI>(QStringLiteral("api_edt_address"))
        ->SetText(QStringLiteral("0.0.0.0"));
    ASSERT_TRUE(dlg->Save());
    saved = dlg->Result();
    EXPECT_TRUE(api::VerifyToken(dlg->NewToken(), saved.tokenHash));
    EXPECT_TRUE(api::VerifyToken(dlg->NewReadOnlyToken(), saved.readOnlyTokenHash));
    // A token must not pass against the hash of another role, or a read-only holder and a full one
    // would be interchangeable.
    EXPECT_FALSE(api::VerifyToken(dlg->NewToken(), saved.readOnlyTokenHash));
    EXPECT_TRUE(api::VerifyToken(dlg->NewChairToken(), saved.chairTokenHash));
    EXPECT_FALSE(api::VerifyToken(dlg->NewChairToken(), saved.tokenHash));
    QFile raw(QString::fromStdString(file.Path()));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray stored = raw.readAll();
    // The raw bytes are searched, so a token written under any key of the file would be found.
    EXPECT_FALSE(stored.contains(dlg->NewToken().toUtf8()));
    EXPECT_FALSE(stored.contains(dlg->NewReadOnlyToken().toUtf8()));
    EXPECT_FALSE(stored.contains(dlg->NewChairToken().toUtf8()));
    EXPECT_EQ(ApiSettings::Load(file).chairTokenHash, saved.chairTokenHash);
    dlg->Destroy();
    // The next round expects no file after its refused save, so this one must not leave its own
    // behind.
    QFile::remove(QString::fromStdString(file.Path()));
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
  EXPECT_TRUE(saved.enabled);
  EXPECT_EQ(saved.port, 6081);
  EXPECT_EQ(saved.address, QStringLiteral("0.0.0.0"));

  // Opened again with tokens set: none is shown and enabling makes no new one.
  CApiSettingsDlg again(saved, nullptr);
  again.SetParentResource(CWinImpComm::MainResource());
  ASSERT_TRUE(again.Create(nullptr, QString(), WindowKind::Dialog));
  Drain();
  EXPECT_TRUE(again.FindControl(QStringLiteral("api_edt_tokens"))->GetText().isEmpty());
  // The saved settings are already enabled and hold only hashes, from which no token can be shown
  // again.
  EXPECT_TRUE(again.NewToken().isEmpty());
  EXPECT_EQ(again.FindControl(QStringLiteral("api_edt_refusals"))->GetText(),
            again.GetText(QStringLiteral("api_refused_none")));
  again.Destroy();
}
