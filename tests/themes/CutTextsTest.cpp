// Texts that once were cut at 1280 x 720 fit their rectangles in every language: each
// control showing one of them is measured with its own font metrics (labels, wrapped texts,
// buttons, check boxes, list headers and list cells, combo entries).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "ProgramWindows.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CListUI.h"

namespace {

// What is cut of a text shown by a widget, empty when it fits.
QString Cut(QWidget* w, const QString& text) {
  const auto over = [&](int need, int have) {
    return need <= have ? QString()
                        : QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                              .arg(QString::fromLatin1(w->metaObject()->className()), text)
                              .arg(need)
                              .arg(have);
  };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const QRect r = label->contentsRect();
    const QFontMetrics m(label->font());
    if (label->wordWrap())
      return over(m.boundingRect(r, int(label->alignment()) | Qt::TextWordWrap, text).height(),
                  r.height());
    return over(m.horizontalAdvance(text), r.width());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    return over(button->sizeHint().width(), w->width());
  if (auto* header = qobject_cast<CListHeaderItemUI*>(w)) {
    QFont f = header->font();
    f.setWeight(QFont::DemiBold);
    return over(QFontMetrics(f).horizontalAdvance(text),
                header->rect().marginsRemoved(header->GetTextPadding()).width());
  }
  return {};
}

// Every visible control of the window that shows the text, with what is cut of it.
QStringList CutsOf(QWidget* window, const QString& text, int* shown) {
  QStringList cuts;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->width() <= 0) continue;
    QString own;
    if (auto* l = qobject_cast<QLabel*>(w)) own = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) own = b->text();
    if (auto* h = qobject_cast<CListHeaderItemUI*>(w)) own = h->GetText();
    if (own == text) {
      ++*shown;
      if (const QString c = Cut(w, text); !c.isEmpty()) cuts << c;
    }
    // List cells: the text in its column, less the list's text padding.
    if (auto* row = qobject_cast<CListTextElementUI*>(w)) {
      const CListUI* list = row->GetOwner();
      const QMargins pad = list ? list->GetListInfo()->textPadding : QMargins(8, 0, 8, 0);
      for (int c = 0; c < std::max(1, list ? list->GetColumnCount() : 1); ++c) {
        if (row->GetText(c) != text) continue;
        ++*shown;
        const int have = row->GetCellRect(c).marginsRemoved(pad).width();
        const int need = row->fontMetrics().horizontalAdvance(text);
        if (need > have)
          cuts << QStringLiteral("cell \"%1\" needs %2 px, has %3").arg(text).arg(need).arg(have);
      }
    }
    // Combo entries: each in the edit field of the closed combo.
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStyleOptionComboBox opt;
      opt.initFrom(combo);
      const int have =
          combo->style()
              ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
              .width();
      for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text) {
          ++*shown;
          const int need = combo->fontMetrics().horizontalAdvance(text);
          if (need > have)
            cuts
                << QStringLiteral("combo \"%1\" needs %2 px, has %3").arg(text).arg(need).arg(have);
        }
    }
  }
  return cuts;
}

struct CutText {
  const char* window;  // as Program::OpenAll names it
  const char* page;    // a tab layout to switch first, or nullptr
  int index;
  const char* key;  // the text key of the window
};

// The texts operators saw cut at 1280 x 720.
constexpr CutText kCutTexts[] = {
    {"premeetmember", nullptr, 0, "mb_sn"},
    {"premeetmember", nullptr, 0, "mb_photo_set"},
    {"premeethall", nullptr, 0, "mthl_across"},
    {"premeethall", nullptr, 0, "mthl_centre"},
    {"premeethall", nullptr, 0, "mthl_spread"},
    {"premeet", nullptr, 0, "ag_title"},
    {"premeet", "switch", 0, "ag_info_save"},
    {"premeet", "switch", 3, "ag_v_resolution"},
    {"premeet", "switch", 3, "ag_v_prev_voting"},
    {"premeet", "switch", 3, "ag_v_prev_result"},
    {"premeet", "switch", 3, "ag_v_prev_tip"},
    {"premeet", "switch", 3, "ag_v_prev_theme"},
    {"premeet", "switch", 1, "strNoStart"},
    {"premeet", "switch", 3, "strNoStart"},
    {"premeet", "switch", 4, "strNoStart"},
    {"votecontrol", nullptr, 0, "strNoStart"},
    {"signcontrol", nullptr, 0, "strNoStart"},
    {"systemsetting", nullptr, 0, "syt_txt_factory"},
    {"meetcontrol", nullptr, 0, "mt_speak_legend"},
    {"meetcontrol", nullptr, 0, "mt_projection_hide"},
    {"meetcontrol", nullptr, 0, "mt_projection_full"},
    {"meetcontrol", nullptr, 0, "MtTxtModeIdle"},
    {"meetcontrol", nullptr, 0, "mt_tab_meeting"},
    {"meetcontrol", nullptr, 0, "mt_tab_cameras"},
    {"meetcontrol", "meetcontswitch", 1, "mt_cam_presets_hint"},
    {"meetcontrol", "meetcontswitch", 1, "mt_cam_move_hint"},
};

TEST(CutTexts, FitTheirRectanglesAt1280x720InEveryLanguage) {
  for (const QString& lang : CToolkit::Languages()) {
    CToolkit::SetLanguage(lang);
    Program program;
    ASSERT_TRUE(program.built);
    ASSERT_TRUE(program.h.Start());
    std::map<QString, QWidget*> windows;
    for (const auto& [name, w] : program.OpenAll()) {
      windows[name] = w;
      if (w != program.h.frame->UnitPopup()) w->resize(1280, 720);
    }
    Drain();
    for (const CutText& c : kCutTexts) {
      const QString where =
          QStringLiteral("%1 %2 %3").arg(lang, QLatin1String(c.window), QLatin1String(c.key));
      auto* window = dynamic_cast<CWinImpComm*>(windows[QLatin1String(c.window)]);
      ASSERT_NE(window, nullptr) << where.toStdString();
      CTabLayoutUI* tabs =
          c.page ? window->FindControl<CTabLayoutUI>(QLatin1String(c.page)) : nullptr;
      if (c.page) {
        ASSERT_NE(tabs, nullptr) << where.toStdString();
        tabs->SelectItem(c.index);
        Drain();
      }
      const QString text = window->GetText(QLatin1String(c.key));
      ASSERT_FALSE(text.isEmpty()) << where.toStdString();
      int shown = 0;
      const QStringList cuts = CutsOf(window, text, &shown);
      EXPECT_GT(shown, 0) << where.toStdString() << ": not shown";
      EXPECT_TRUE(cuts.isEmpty()) << where.toStdString() << ":\n"
                                  << cuts.join(QLatin1Char('\n')).toStdString();
      if (tabs) tabs->SelectItem(0);
    }
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
}

// The monitor box of the meeting window's title bar names each monitor with its size: the
// entries are built from a pattern, so they are checked one by one.
TEST(CutTexts, MonitorEntriesFitTheirBoxInBothLanguages) {
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    Program program;
    ASSERT_TRUE(program.built);
    ASSERT_TRUE(program.h.Start());
    QWidget* meet = nullptr;
    for (const auto& [name, w] : program.OpenAll())
      if (name == QLatin1String("meetcontrol")) meet = w;
    ASSERT_NE(meet, nullptr);
    meet->resize(1280, 720);
    Drain();
    auto* combo = meet->findChild<QComboBox*>(QStringLiteral("MtCobScreen"));
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->count(), 0);
    for (int i = 0; i < combo->count(); ++i) {
      int shown = 0;
      const QStringList cuts = CutsOf(meet, combo->itemText(i), &shown);
      EXPECT_TRUE(cuts.isEmpty()) << lang.toStdString() << ":\n"
                                  << cuts.join(QLatin1Char('\n')).toStdString();
    }
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
}

}  // namespace
