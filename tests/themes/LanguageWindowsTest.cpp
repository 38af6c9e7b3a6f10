// Every window of the program in every language at 1280 x 720, as the operator sees it after
// the login: right to left in Arabic with the seat maps left to right, and screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <set>

#include "ProgramWindows.h"
#include "app/controls/CMyLabelUI.h"
#include "display/CCountPieUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CSkinResource.h"

namespace {

class LanguageWindows : public ::testing::Test {
 protected:
  void TearDown() override { CToolkit::SetLanguage(QStringLiteral("en")); }
};

TEST_F(LanguageWindows, ArabicMirrorsTheWindowsButNotTheSeatMaps) {
  CToolkit::SetLanguage(QStringLiteral("ar"));
  Program program;
  ASSERT_TRUE(program.built);
  // The login window mirrors, the central unit's address reads left to right.
  int firstOctet = -1, lastOctet = -1;
  program.onLogin = [&](CLoginDlg& dlg) {
    const auto x = [&dlg](const char* name) {
      QWidget* w = dlg.FindControl(QLatin1String(name))->GetWidget();
      return w->mapTo(&dlg, QPoint(0, 0)).x();
    };
    firstOctet = x("login_net_ip0");
    lastOctet = x("login_net_ip3");
  };
  ASSERT_TRUE(program.h.Start());
  EXPECT_LT(firstOctet, lastOctet);
  std::map<QString, QWidget*> windows;
  for (const auto& [name, w] : program.OpenAll()) {
    windows[name] = w;
    if (w != program.h.frame->UnitPopup()) w->resize(1280, 720);
  }
  Drain();
  for (const auto& [name, w] : windows) EXPECT_TRUE(w->isRightToLeft()) << name.toStdString();
  // The navigation rail of the main window is on the right.
  auto* frame = program.h.frame.get();
  QWidget* nav = frame->FindControl(QStringLiteral("btn_user"))->GetWidget();
  EXPECT_GT(nav->mapTo(frame, QPoint(0, 0)).x(), frame->width() / 2);
  struct Map {
    const char* window;
    const char* container;
  } maps[] = {{"meetcontrol", "MtHorMeetHall"},
              {"signcontrol", "SignHallAGendar"},
              {"votecontrol", "VoteHall"},
              {"premeethall", "mthl_hor_hall"}};
  for (const Map& m : maps) {
    auto* window = dynamic_cast<CWinImpComm*>(windows[QLatin1String(m.window)]);
    ASSERT_NE(window, nullptr) << m.window;
    CControlUI* map = window->FindControl(QLatin1String(m.container));
    ASSERT_NE(map, nullptr) << m.container;
    EXPECT_FALSE(map->GetWidget()->isRightToLeft()) << m.container;
    // Its seats too: unit 1 is left of unit 2 as in the hall.
    for (QWidget* seat : map->GetWidget()->findChildren<QWidget*>())
      EXPECT_FALSE(seat->isRightToLeft()) << m.container;
  }
}

// The texts of every key of every skin in one language, and which are English left over.
struct LanguageTexts {
  std::set<QString> texts;    // every key's text in the language
  std::set<QString> english;  // English texts the language translates otherwise
  std::set<QString> keys;
};

LanguageTexts TextsOf(const QString& lang) {
  LanguageTexts t;
  const QDir skins(SourceSkinFolder());
  for (const QString& file : skins.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
    QString error;
    auto skin = CSkinResource::Load(skins.filePath(file), &error);
    if (!skin) continue;
    for (const QString& key : skin->OwnTextKeys()) {
      t.keys.insert(key);
      const QString shown = skin->GetText(key, lang);
      const QString english = skin->GetText(key, QStringLiteral("en"));
      t.texts.insert(shown);
      if (english != shown) t.english.insert(english);
    }
  }
  for (const QString& shown : t.texts) t.english.erase(shown);  // also another key's text here
  return t;
}

// What a window shows: each visible text with the widget and the room it has (0: not measured).
struct Shown {
  QString text;
  QString where;
  int need = 0, have = 0;
  // A one-line text that does not fit is drawn elided: whole in the tooltip, unless the control
  // has a tooltip of its own that does not hold it. Wrapped lines have no such way out.
  bool wholeInTooltip = false;
};

std::vector<Shown> VisibleTexts(QWidget* window) {
  std::vector<Shown> out;
  // Where a widget is, the same in every language: its names (or class and place) up the tree.
  const auto path = [window](QWidget* w) {
    QStringList parts;
    for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
      QString part = p->objectName();
      if (part.isEmpty() && p->parentWidget())
        part = QString::fromLatin1(p->metaObject()->className()) + QLatin1Char('#') +
               QString::number(p->parentWidget()->children().indexOf(p));
      parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
  };
  int column = 0;  // of a list cell, or an entry of a combo
  bool oneLine = true;
  const auto add = [&](QWidget* w, const QString& text, int need, int have) {
    if (!text.trimmed().isEmpty())
      out.push_back({text, path(w) + QLatin1Char('@') + QString::number(column), need, have,
                     oneLine && (w->toolTip().isEmpty() || w->toolTip().contains(text) ||
                                 qobject_cast<QComboBox*>(w) != nullptr)});
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->width() <= 0 || w->window() != window) continue;
    column = -1;
    if (!w->toolTip().isEmpty()) add(w, w->toolTip(), 0, 0);
    column = 0;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->textFormat() != Qt::RichText) {
      const QRect r = label->contentsRect();
      const QFontMetrics m(label->font());
      // An elided label shows its whole text in its tooltip.
      auto* own = dynamic_cast<CLabelUI*>(label);
      const bool elidedWithTip = own && label->toolTip() == label->text();
      oneLine = !label->wordWrap();
      if (label->wordWrap())
        add(w, label->text(),
            m.boundingRect(r, int(label->alignment()) | Qt::TextWordWrap, label->text()).height(),
            r.height());
      else
        add(w, label->text(), elidedWithTip ? 0 : m.horizontalAdvance(label->text()), r.width());
      oneLine = true;
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      add(w, button->text(), button->text().isEmpty() ? 0 : button->sizeHint().width(), w->width());
    } else if (auto* header = qobject_cast<CListHeaderItemUI*>(w)) {
      QFont f = header->font();
      f.setWeight(QFont::DemiBold);
      add(w, header->GetText(), QFontMetrics(f).horizontalAdvance(header->GetText()),
          header->rect().marginsRemoved(header->GetTextPadding()).width());
    } else if (auto* row = qobject_cast<CListTextElementUI*>(w)) {
      const CListUI* list = row->GetOwner();
      const QMargins pad = list ? list->GetListInfo()->textPadding : QMargins(8, 0, 8, 0);
      for (int c = 0; c < std::max(1, list ? list->GetColumnCount() : 1); ++c)
        column = c, add(w, row->GetText(c), row->fontMetrics().horizontalAdvance(row->GetText(c)),
                        row->GetCellRect(c).marginsRemoved(pad).width());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStyleOptionComboBox opt;
      opt.initFrom(combo);
      const int have =
          combo->style()
              ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
              .width();
      for (int i = 0; i < combo->count(); ++i)
        column = i, add(w, combo->itemText(i),
                        combo->fontMetrics().horizontalAdvance(combo->itemText(i)), have);
    }
  }
  return out;
}

// Every tab page of the window in turn (nested tabs on their first page), then back.
void ForEachPage(CWinImpComm* window, const std::function<void(const QString&)>& visit) {
  visit(QStringLiteral("-"));
  for (CTabLayoutUI* tabs : window->findChildren<CTabLayoutUI*>()) {
    const int was = tabs->GetCurSel();
    for (int i = 0; i < tabs->GetCount(); ++i) {
      if (i == was) continue;
      tabs->SelectItem(i);
      Drain();
      visit(tabs->objectName() + QLatin1Char('/') + QString::number(i));
    }
    tabs->SelectItem(was);
  }
}

// Every window in every language at 1280 x 720: no key shown for a missing text, no English
// left in a translated window, and no language text cut that the English one fits (what the
// English window cuts, it cuts in every language): a wrapped text fits its height, a line fits
// or is elided with the whole text in its tooltip. Names and data are not language texts: only
// texts that are some key's text count, and English that the Chinese window shows too is data.
TEST_F(LanguageWindows, EveryWindowShowsItsLanguageUncutAt1280x720) {
  static const QRegularExpression keyLike(QStringLiteral("^[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+$"));
  QStringList faults;
  std::map<QString, bool> englishFits;  // by window and place
  std::set<QString> chineseShows;
  for (const QString& lang : CToolkit::Languages()) {
    CToolkit::SetLanguage(lang);
    const LanguageTexts texts = TextsOf(lang);
    Program program;
    ASSERT_TRUE(program.built);
    ASSERT_TRUE(program.h.Start());
    for (const auto& [name, w] : program.OpenAll()) {
      if (w != program.h.frame->UnitPopup()) w->resize(1280, 720);
      Drain();
      auto* window = dynamic_cast<CWinImpComm*>(w);
      if (!window) continue;
      std::set<QString> seen;
      ForEachPage(window, [&](const QString&) {
        for (const Shown& s : VisibleTexts(w)) {
          const QString place = name + QLatin1Char(' ') + s.where;
          if (!seen.insert(place + s.text).second) continue;
          const QString where = QStringLiteral("%1 %2: \"%3\"").arg(lang, place, s.text);
          const bool cut = s.need > s.have && !s.wholeInTooltip;
          if (lang == QLatin1String("en")) englishFits[place] = !cut;
          if (lang == QLatin1String("zh")) chineseShows.insert(s.text);
          if (texts.keys.count(s.text) && keyLike.match(s.text).hasMatch())
            faults << where + QStringLiteral(" is a key without a text");
          if (lang != QLatin1String("zh") && texts.english.count(s.text) &&
              !chineseShows.count(s.text))
            faults << where + QStringLiteral(" is English");
          const auto fits = englishFits.find(place);
          if (cut && texts.texts.count(s.text) && lang != QLatin1String("en") &&
              (fits == englishFits.end() || fits->second))
            faults << where + QStringLiteral(" needs %1 px, has %2").arg(s.need).arg(s.have);
        }
      });
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
}

// The projection's chart legends read right to left in Arabic: colour, then name, then value,
// from the legend's right edge.
TEST_F(LanguageWindows, ChartLegendsMirrorRightToLeft) {
  const QColor colour(0x12, 0xC4, 0x56);
  const auto swatchX = [&](Qt::LayoutDirection direction) {
    CCountPieUI pie;
    pie.AddItem(colour.rgb() & 0xFFFFFF, 5, QStringLiteral("Signed in"));
    pie.AddItem(0x808080, 15, QStringLiteral("Absent"));
    pie.setLayoutDirection(direction);
    pie.resize(640, 320);
    const QImage image = pie.grab().toImage();
    // The rightmost pixel of the colour: the swatch in the legend (the slice is left of it).
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) right = std::max(right, x);
    return right;
  };
  const int ltr = swatchX(Qt::LeftToRight), rtl = swatchX(Qt::RightToLeft);
  ASSERT_GT(ltr, 0);
  EXPECT_GT(rtl, ltr + 40) << "the swatch moves to the legend's right edge";
}

TEST_F(LanguageWindows, Screenshots) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  const QStringList wanted = {"main", "meetcontrol", "signcontrol", "votecontrol", "subscreen"};
  for (const QString& lang : CToolkit::Languages()) {
    CToolkit::SetLanguage(lang);
    Program program;
    program.onLogin = [&](CLoginDlg& dlg) {
      Drain();
      dlg.grab().save(QDir(dir).filePath(QStringLiteral("lang_%1_login.png").arg(lang)));
    };
    ASSERT_TRUE(program.h.Start());
    const auto windows = program.OpenAll();
    for (const auto& [name, w] : windows)
      if (w != program.h.frame->UnitPopup()) w->resize(1280, 720);
    Drain();
    for (const auto& [name, w] : windows)
      if (wanted.contains(name))
        w->grab().save(QDir(dir).filePath(QStringLiteral("lang_%1_%2.png").arg(lang, name)));
    // A vote's pie with its legend, in the language's words.
    if (auto* projection =
            dynamic_cast<CSubScreenDlg*>(program.h.frame->WorkWindow(WorkSlot::SubScreen))) {
      const CWinImpComm& f = *projection;
      ProjectionRecord record;
      record.count = 3;
      record.showType = 1;
      record.title = f.GetText(QStringLiteral("main_btn_agenda_cont"));
      record.names = {f.GetText(QStringLiteral("subscr_txt_agree")),
                      f.GetText(QStringLiteral("subscr_txt_abstain")),
                      f.GetText(QStringLiteral("subscr_txt_oppose"))};
      record.values = {30, 5, 7};
      projection->Render(record, false, true);
      Drain();
      projection->grab().save(QDir(dir).filePath(QStringLiteral("lang_%1_pie.png").arg(lang)));
    }
  }
}

}  // namespace
