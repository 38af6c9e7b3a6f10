// zel-minutes --db <Zel.acs> --meeting <number> --out <file.odt|file.pdf> [--language en|zh]
// [--key-file FILE] [--settings Zel.ini] [--list]
// Writes the minutes of one meeting of the schedule, as the report window does. The database is
// only read (it may be open in the program at the same time); its key comes from the settings
// the program reads ("Zel.ini" beside the database, else the installed program's settings,
// else the built-in default), or from a key file. A key is never taken on the command line:
// other users can read it there.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "Ado/CAdoBase.h"
#include "Ado/CSettings.h"
#include "app/ProgramPaths.h"
#include "data/CAgendaTable.h"
#include "data/CSpeakerLog.h"
#include "report/CMinutesSource.h"
#include "report/Minutes.h"
#include "toolkit/CToolkit.h"
#include "ZelVersion.h"

namespace {

constexpr char kUsage[] =
    "usage: zel-minutes --db <Zel.acs> --meeting <number> --out <file.odt|file.pdf>\n"
    "                   [--language en|zh] [--key-file FILE] [--settings Zel.ini]\n"
    "       zel-minutes --db <Zel.acs> --list\n";

constexpr char kHelp[] =
    "Writes the minutes of one meeting of the schedule (heading, attendance, speeches, votes,\n"
    "speaking totals, signatures) as an OpenDocument text or a PDF, chosen by the ending of\n"
    "--out. The database is only read. Its key is the program's setting: \"Zel.ini\" beside the\n"
    "database (or --settings), else the built-in default; --key-file reads it from the first\n"
    "line of a file instead. --list prints the meetings (number, tab, name).\n"
    "--language picks the language of the texts (default: ZEL_LANG, else the system's).\n"
    "Exit status: 0 written, 1 not written, 2 bad arguments.\n";

int Fail(const std::string& why) {
  std::fprintf(stderr, "zel-minutes: %s\n", why.c_str());
  return 1;
}

// The key of the database as the program finds it.
bool DatabaseKey(const QString& db, const QString& settingsPath, const QString& keyFile,
                 std::string& key, std::string& why) {
  if (!keyFile.isEmpty()) {
    QFile f(keyFile);
    if (!f.open(QIODevice::ReadOnly)) {
      why = "the key file cannot be read: " + keyFile.toStdString();
      return false;
    }
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    key = line.toStdString();
    return true;
  }
  QString path = settingsPath;
  if (path.isEmpty()) {
    const QString beside =
        QString::fromStdString(CSettings::FileBeside(QFile::encodeName(db).toStdString()));
    const QString installed =
        ProgramPaths::RunsFromBuildTree() ? QString() : ProgramPaths::DefaultSettings();
    path = QFileInfo::exists(beside) || installed.isEmpty() ? beside : installed;
  }
  CSettings settings(QFile::encodeName(path).toStdString());
  if (!settings.Load()) {
    why = "the settings cannot be read: " + path.toStdString();
    return false;
  }
  key = settings.Value(kSettingDatabasePassword, kDefaultDatabasePassword);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QString db, meeting, out, language, keyFile, settingsPath;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(a, "--version") == 0) {
      std::printf("zel-minutes %s\n", ZEL_VERSION_STRING);
      return 0;
    }
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      std::printf("%s\n%s", kUsage, kHelp);
      return 0;
    }
    if (std::strcmp(a, "--list") == 0) {
      list = true;
      continue;
    }
    QString* target = std::strcmp(a, "--db") == 0         ? &db
                      : std::strcmp(a, "--meeting") == 0  ? &meeting
                      : std::strcmp(a, "--out") == 0      ? &out
                      : std::strcmp(a, "--language") == 0 ? &language
                      : std::strcmp(a, "--key-file") == 0 ? &keyFile
                      : std::strcmp(a, "--settings") == 0 ? &settingsPath
                                                          : nullptr;
    if (target == nullptr || v == nullptr) {
      std::fprintf(stderr, "zel-minutes: bad argument \"%s\"\n%s", a, kUsage);
      return 2;
    }
    *target = QString::fromLocal8Bit(v);
    ++i;
  }
  minutes::Format format = minutes::Format::Pdf;
  if (db.isEmpty() || (!list && (meeting.isEmpty() || out.isEmpty()))) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  if (!list && !minutes::FormatOf(out, format)) {
    std::fprintf(stderr, "zel-minutes: --out must end in .odt or .pdf\n%s", kUsage);
    return 2;
  }
  if (!language.isEmpty() && language != QLatin1String("en") && language != QLatin1String("zh")) {
    std::fprintf(stderr, "zel-minutes: --language is en or zh\n%s", kUsage);
    return 2;
  }

  // Fonts and layout without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (!QFileInfo(db).isFile()) return Fail("no database file at " + db.toStdString());
  std::string key, why;
  if (!DatabaseKey(db, settingsPath, keyFile, key, why)) return Fail(why);
  CAdoBase base;
  base.SetPassword(key);
  // Read only and quiet: a file the program has open stays as it is, and failures are said here.
  if (!base.Connect(QFile::encodeName(db).toStdString(), kAdoReadOnly | kAdoQuiet))
    return Fail("the database cannot be opened (is it a ZEL database, with this key?)");
  CMeetTable meetings(base, "ZelAgendarMeet", "Meet");
  CSignTable signs(base, "ZelAgendarSign", "Sign");
  CVoteTable votes(base, "ZelAgendarVote", "Vote");
  CSpeakerLog speakers(base);
  CMinutesSource source(meetings, signs, votes, speakers);
  if (list) {
    for (const auto& [serial, name] : source.Meetings())
      std::printf("%s\t%s\n", serial.toUtf8().constData(), name.toUtf8().constData());
    return 0;
  }
  const QString lang = language.isEmpty() ? CToolkit::Language() : language;
  MinutesDocument doc;
  QString error;
  if (!minutes::Build(source, meeting, minutes::Texts(lang), doc, &error))
    return Fail(error.toStdString());
  if (!minutes::Write(doc, format, minutes::DirectionOf(lang), out, &error))
    return Fail(error.toStdString() + ": " + out.toStdString());
  std::printf("%s\n", QFile::encodeName(out).constData());
  return 0;
}
