/*
 * Wraps one QTextBrowser in a top-level window and steers it to a section of the guide.
 * ShowSection loads a page only when the interface language differs from the one last loaded, then
 * brings the window forward and scrolls. Escape merely hides the window, so the loaded page and
 * its language are still there for the next call.
 */
#include "app/CHelpWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "toolkit/CToolkit.h"

CHelpWindow::CHelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("zel_help"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("zel_help_browser"));
  browser_->setOpenExternalLinks(false);
  layout->addWidget(browser_);
  // A third of a large screen, most of a small one.
  const QScreen* screen =
      owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 720);
  // An area of 1280 x 720 gives 900 x 612: nine tenths of the width would be 1152, so the cap
  // applies.
  resize(qMin(900, area.width() * 9 / 10), area.height() * 85 / 100);
  // Centring uses the size just set, so this must follow the resize.
  move(area.center() - rect().center());
}

QString CHelpWindow::GuidePath(const QString& language) {
  return language == QLatin1String("zh") ? QStringLiteral(":/zel/guide/guide_zh.html")
                                         : QStringLiteral(":/zel/guide/guide_en.html");
}

void CHelpWindow::ShowSection(const QString& section) {
  const QString language = CToolkit::Language();
  if (language != language_) {
    language_ = language;
    browser_->setSource(QUrl(QStringLiteral("qrc") + GuidePath(language)));
    setWindowTitle(browser_->documentTitle());
  }
  section_ = section;
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  // After showing: the page is laid out for the window's width only then.
  browser_->scrollToAnchor(section);
}

void CHelpWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QWidget::keyPressEvent(e);
}
