// Every window the program builds (login, main window, every registered work window, the unit
// popup) follows a theme switch at run time: sampled pixels at known places of each window show
// the new theme's colours, and no large area keeps another theme's. The projection window keeps
// its own colours in every theme. The switch made from the operator menu is remembered in the
// settings file. With ZEL_SHOT_DIR set, every window is rendered in every theme at 1920 x 1080 in
// English and Chinese.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <map>

#include "ProgramWindows.h"
#include "meeting/CAganderControlComm.h"
#include "app/IWorkWindows.h"
#include "display/CSubScreenDlg.h"
#include "program/WorkWindows.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CThemePalette.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

// The palette colour a widget shows at a free spot of its own (not covered by a child), by what
// the stylesheet makes of it; empty when the widget is not one of the known places.
QString ExpectedName(QWidget* w) {
  if (w->property("zelSid").isValid()) return {};  // a skin colour of its own
  const QString role = w->property("zelRole").toString();
  const QString kind = w->property("zelKind").toString();
  if (role == QLatin1String("panel") || role == QLatin1String("caption") ||
      role == QLatin1String("statusbar"))
    return QStringLiteral("surface");
  if (role == QLatin1String("workarea") || kind == QLatin1String("frame"))
    return QStringLiteral("window");
  if (role == QLatin1String("navrail")) return QStringLiteral("rail");
  if (kind == QLatin1String("popup") || kind == QLatin1String("dialog"))
    return QStringLiteral("surface");
  if (auto* b = qobject_cast<QPushButton*>(w);
      b && role == QLatin1String("primary") && b->isEnabled() && !b->hasFocus())
    return QStringLiteral("accent");
  if (auto* e = qobject_cast<QLineEdit*>(w);
      e && e->isEnabled() && !e->isReadOnly() && e->text().isEmpty())
    return QStringLiteral("surface");
  return {};
}

// A point inside the widget, clear of its border, its rounded corners and its children.
bool FreeSpot(QWidget* w, QPoint* at) {
  if (w->width() < 12 || w->height() < 8) return false;
  const QPoint candidates[] = {{w->width() / 2, 3},
                               {w->width() - 5, w->height() / 2},
                               {5, w->height() / 2},
                               {w->width() / 2, w->height() - 4},
                               {w->width() - 9, 3}};
  for (const QPoint& p : candidates) {
    QWidget* c = w->childAt(p);
    if (c == nullptr || !c->isVisible()) {
      *at = p;
      return true;
    }
  }
  return false;
}

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
         std::abs(a.blue() - b.blue()) <= 3;
}

QColor PaletteColour(const QString& theme, const QString& name) {
  CThemePalette p;
  p.Load(QDir(SourceSkinFolder()).filePath(QStringLiteral("themes/%1.palette").arg(theme)));
  return p.Color(name);
}

// Samples the known places of a window in its current theme; returns what is off.
QStringList CheckWindow(QWidget* window, const QString& label, int* sampled) {
  const QString theme = CToolkit::Theme();
  const QImage shot = window->grab().toImage();
  QStringList off;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (!w->isVisible() || w->window() != window) continue;
    const QString name = ExpectedName(w);
    QPoint at;
    if (name.isEmpty() || !FreeSpot(w, &at)) continue;
    const QPoint inWindow = w->mapTo(window, at);
    if (!shot.rect().contains(inWindow)) continue;
    const QColor seen = shot.pixelColor(inWindow);
    const QColor wanted = CToolkit::ThemeColor(name);
    ++*sampled;
    if (!Near(seen, wanted))
      off << QStringLiteral("%1 (%2): %3 %4 at %5,%6 shows %7, not @%8 %9")
                 .arg(label, theme, QString::fromLatin1(w->metaObject()->className()),
                      w->objectName())
                 .arg(at.x())
                 .arg(at.y())
                 .arg(seen.name(), name, wanted.name());
  }
  // No large area of the window in the big surface colours of another theme.
  static const char* const kAreas[] = {"window", "surface", "surfaceAlt",
                                       "header", "rail",    "seatMap"};
  std::map<QRgb, QString> foreign;
  for (const QString& other : CToolkit::Themes()) {
    if (other == theme) continue;
    for (const char* area : kAreas)
      foreign[PaletteColour(other, QLatin1String(area)).rgb()] =
          other + QLatin1Char('@') + QLatin1String(area);
  }
  for (const auto& [name, colour] : CToolkit::Palette().Colors()) foreign.erase(colour.rgb());
  std::map<QString, int> counts;
  const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      if (auto it = foreign.find(line[x] | 0xFF000000u); it != foreign.end()) ++counts[it->second];
  }
  const int limit = rgb.width() * rgb.height() / 100;
  for (const auto& [what, n] : counts)
    if (n > limit)
      off << QStringLiteral("%1 (%2): %3 pixels in %4").arg(label, theme).arg(n).arg(what);
  return off;
}

TEST(ThemedWindows, EveryWindowFollowsASwitchAndTheProjectionKeepsItsColours) {
  Program program;
  ASSERT_TRUE(program.built);
  QStringList off;
  int sampled = 0;
  program.onLogin = [&](CLoginDlg& dlg) {
    dlg.resize(dlg.size());
    for (const QString& theme : CToolkit::Themes()) {
      ASSERT_TRUE(CToolkit::SetTheme(theme));
      Drain();
      off << CheckWindow(&dlg, QStringLiteral("login"), &sampled);
    }
    CToolkit::SetTheme(QStringLiteral("light"));
  };
  ASSERT_TRUE(program.h.Start());
  ASSERT_TRUE(program.h.MainShown());
  const auto windows = program.OpenAll();
  ASSERT_GE(windows.size(), 9u)
      << "main, meeting, sign-in, vote, members, hall, settings, addresses, popup";

  QWidget* projection = program.h.frame->WorkWindow(WorkSlot::SubScreen);
  ASSERT_NE(projection, nullptr);
  projection->resize(1280, 720);
  std::map<QString, QImage> projected;
  // Light to dark to high contrast and back: each switch reaches every open window.
  for (const QString& theme :
       {QStringLiteral("dark"), QStringLiteral("contrast"), QStringLiteral("light")}) {
    ASSERT_TRUE(CToolkit::SetTheme(theme));
    Drain();
    for (const auto& [name, w] : windows) {
      if (w == projection) continue;
      off << CheckWindow(w, name, &sampled);
    }
    projected[theme] = projection->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The hall's floor (a corner free of seats, stage and aisle) is the theme's seat-map colour:
    // the sample hall's picture once painted it bright white in every theme.
    for (WorkSlot slot : {WorkSlot::Meet, WorkSlot::SignIn, WorkSlot::Vote})
      if (auto* map = dynamic_cast<CAganderControlComm*>(program.h.frame->WorkWindow(slot))) {
        ASSERT_NE(map->SeatMap(), nullptr);
        const QImage floor = map->SeatMap()->GetWidget()->grab().toImage();
        ASSERT_FALSE(floor.isNull());
        const QColor seen = floor.pixelColor(floor.width() - 4, floor.height() - 4);
        EXPECT_TRUE(Near(seen, CToolkit::ThemeColor(QStringLiteral("seatMap"))))
            << theme.toStdString() << " " << int(slot) << ": " << seen.name().toStdString();
      }
    // A skin colour that names a palette colour follows the switch too.
    if (auto* meet = program.h.frame->WorkWindow(WorkSlot::Meet))
      if (CControlUI* speaking = meet->FindControl(QStringLiteral("MtLabSpeakCount"))) {
        EXPECT_EQ(speaking->GetWidget()->palette().color(QPalette::WindowText),
                  CToolkit::ThemeColor(QStringLiteral("dangerText")))
            << theme.toStdString();
      }
  }
  EXPECT_GT(sampled, 100) << "the sampling reaches the windows";
  EXPECT_TRUE(off.isEmpty()) << off.size() << " places off:\n"
                             << off.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(projected[QStringLiteral("dark")], projected[QStringLiteral("light")])
      << "the projection keeps its colours";
  EXPECT_EQ(projected[QStringLiteral("contrast")], projected[QStringLiteral("light")])
      << "the projection keeps its colours";
}

TEST(ThemedWindows, TheOperatorMenuSwitchesAndTheSettingsFileRemembers) {
  std::string iniPath;
  {
    Program program;
    ASSERT_TRUE(program.h.Start());
    ASSERT_TRUE(program.h.MainShown());
    QMenu* menu = program.h.frame->ShowOperatorMenu();
    ASSERT_NE(menu, nullptr);
    QAction* contrast = nullptr;
    QStringList checked;
    for (QAction* entry : menu->actions())
      if (entry->menu() &&
          entry->text() == program.h.frame->GetText(QStringLiteral("main_menu_theme")))
        for (QAction* a : entry->menu()->actions()) {
          if (a->isChecked()) checked << a->text();
          if (a->text() == program.h.frame->GetText(QStringLiteral("main_menu_theme_contrast")))
            contrast = a;
        }
    EXPECT_EQ(checked,
              QStringList{program.h.frame->GetText(QStringLiteral("main_menu_theme_light"))});
    ASSERT_NE(contrast, nullptr);
    contrast->trigger();
    Drain();
    menu->hide();
    EXPECT_EQ(CToolkit::Theme(), QStringLiteral("contrast"));
    int sampled = 0;
    EXPECT_TRUE(CheckWindow(program.h.frame.get(), QStringLiteral("main"), &sampled).isEmpty());
    EXPECT_FALSE(program.h.frame->ApplyTheme(QStringLiteral("sepia")));
    EXPECT_EQ(CToolkit::Theme(), QStringLiteral("contrast"));

    // The settings file beside the database keeps the choice.
    iniPath = CSettings::FileBeside(program.h.DbPath().toStdString());
    CSettings settings(iniPath);
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Value(kSettingTheme), "contrast");
  }
  EXPECT_EQ(CToolkit::Theme(), QStringLiteral("light"));

  // The next start takes the remembered theme before its first window; a name that is no
  // theme keeps the light one.
  for (const auto& [stored, expected] : {std::pair{"dark", "dark"}, std::pair{"sepia", "light"}}) {
    QTemporaryDir dir;
    CSettings settings(
        CSettings::FileBeside(QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString()));
    settings.SetValue(kSettingTheme, stored);
    ASSERT_TRUE(settings.Save());
    CToolkit::SetTheme(QStringLiteral("light"));
    MainFrame next(QDir(dir.path()).filePath(QStringLiteral("Zel.acs")));
    EXPECT_EQ(CToolkit::Theme(), QLatin1String(expected)) << stored;
  }
  CToolkit::SetTheme(QStringLiteral("light"));
}

TEST(ThemedWindows, Screenshots) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    Program program;
    program.onLogin = [&](CLoginDlg& dlg) {
      for (const QString& theme : CToolkit::Themes()) {
        CToolkit::SetTheme(theme);
        Drain();
        dlg.grab().save(
            QDir(dir).filePath(QStringLiteral("theme_%1_login_%2.png").arg(theme, lang)));
      }
      CToolkit::SetTheme(QStringLiteral("light"));
    };
    ASSERT_TRUE(program.h.Start());
    const auto windows = program.OpenAll();
    // A laptop's 1280 x 720 and a desk's full HD.
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)})
      for (const QString& theme : CToolkit::Themes()) {
        const QString tag = QStringLiteral("%1_%2").arg(theme).arg(size.width());
        CToolkit::SetTheme(theme);
        for (const auto& [name, w] : windows)
          if (w != program.h.frame->UnitPopup()) w->resize(size);
        Drain();
        for (const auto& [name, w] : windows)
          w->grab().save(
              QDir(dir).filePath(QStringLiteral("theme_%1_%2_%3.png").arg(tag, name, lang)));
        // The camera page of the meeting window.
        if (auto* meet = program.h.frame->WorkWindow(WorkSlot::Meet))
          if (auto* tabs = meet->FindControl<CTabLayoutUI>(QStringLiteral("meetcontswitch"))) {
            tabs->SelectItem(1);
            Drain();
            meet->grab().save(
                QDir(dir).filePath(QStringLiteral("theme_%1_cameras_%2.png").arg(tag, lang)));
            tabs->SelectItem(0);
          }
        if (QMenu* menu = program.h.frame->ShowOperatorMenu()) {
          QMenu* themes = menu->actions().value(0) ? menu->actions().value(0)->menu() : nullptr;
          Drain();
          if (themes) {
            themes->popup(menu->geometry().topRight());
            Drain();
            themes->grab().save(
                QDir(dir).filePath(QStringLiteral("theme_%1_menu_%2.png").arg(tag, lang)));
            themes->hide();
          }
          menu->hide();
        }
      }
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
}

}  // namespace
