// The three themes' palettes: every theme defines the names the stylesheet and the skins use,
// text reaches its contrast (WCAG AA 4.5:1 in the light and dark themes, AAA 7:1 in high
// contrast), and every seat state stands out from the seat map by 3:1 with its glyph visible on
// it. The template expands without leftovers and switching themes at run time reaches the
// palette, the stylesheet and the pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "QtTestEnv.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CThemePalette.h"
#include "toolkit/CToolkit.h"

namespace {

// Reads themes/<theme>.palette from the source skin folder. A failed load is recorded as a test
// failure naming the theme, but the palette is returned all the same, so callers check the colours
// they need.
CThemePalette PaletteOf(const QString& theme) {
  CThemePalette p;
  EXPECT_TRUE(
      p.Load(QDir(SourceSkinFolder()).filePath(QStringLiteral("themes/%1.palette").arg(theme))))
      << theme.toStdString();
  return p;
}

// The limit for text only. Shapes such as seat bodies and glyphs are held to a fixed 3.0 in the
// seat test.
double TextThreshold(const QString& theme) {
  return theme == QLatin1String("contrast") ? 7.0 : 4.5;
}

TEST(ThemePalette, ParsesNamesColoursAndExpandsOnlyKnownNames) {
  CThemePalette p;
  QStringList bad;
  // Four entries follow the comment line. Two are well formed, with free text allowed after the
  // colour. "broken" has too few hex digits and "noColour" has no colour at all, which makes the
  // two bad lines expected below.
  ASSERT_TRUE(p.Parse(QStringLiteral("# comment\naccent #2F6FED  the accent\nhover #1C2F6FED tint\n"
                                     "broken #12\nnoColour\n"),
                      &bad));
  EXPECT_EQ(p.Color(QStringLiteral("accent")), QColor(0x2F, 0x6F, 0xED));
  EXPECT_EQ(p.Color(QStringLiteral("@accent")), QColor(0x2F, 0x6F, 0xED));
  // Eight digits are read with alpha first: #1C2F6FED is alpha 0x1C, which is 28, over the same
  // blue as "accent". The 28 comes back in the rgba() text of the expansion below.
  EXPECT_EQ(p.Color(QStringLiteral("hover")).alpha(), 0x1C);
  EXPECT_FALSE(p.Color(QStringLiteral("broken")).isValid());
  EXPECT_EQ(bad.size(), 2);
  QStringList unknown;
  // One input covers each outcome: an opaque colour becomes #RRGGBB, a translucent one becomes
  // rgba(), and an unknown name stays as written and is reported without its "@". "@2x" is not
  // taken for a name, and "@accentX" is matched whole, not as "@accent" followed by an X.
  const QString out = p.Expand(QStringLiteral("a{color:@accent;background:@hover;border:@nope;"
                                              "image:url(x@2x.png);b:@accentX}"),
                               &unknown);
  EXPECT_EQ(out, QStringLiteral("a{color:#2F6FED;background:rgba(47, 111, 237, 28);border:@nope;"
                                "image:url(x@2x.png);b:@accentX}"));
  EXPECT_EQ(unknown, (QStringList{QStringLiteral("nope"), QStringLiteral("accentX")}));
  // Black on white is the largest possible ratio, (1 + 0.05) / (0 + 0.05) = 21. The grey in the
  // next check gives 4.48, just under the 4.5 limit, so a small error in the formula would show
  // there.
  EXPECT_NEAR(CThemePalette::Contrast(Qt::black, Qt::white), 21.0, 0.01);
  EXPECT_NEAR(CThemePalette::Contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

TEST(ThemePalette, EveryThemeDefinesEveryNameTheTemplateAndTheSkinsUse) {
  QFile qss(QDir(SourceSkinFolder()).filePath(QStringLiteral("theme.qss")));
  ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
  // Collects the whole template and then each colour name found in the skins into one text, so a
  // single Expand() call per theme can check them all.
  QString used = QString::fromUtf8(qss.readAll());
  for (const QString& f : QDir(SourceSkinFolder()).entryList({QStringLiteral("*.xml")})) {
    QFile skin(QDir(SourceSkinFolder()).filePath(f));
    ASSERT_TRUE(skin.open(QIODevice::ReadOnly));
    // The pattern is not anchored at the front, so it also matches longer attribute names that end
    // in "color" or "color2". The "@" is required, which leaves literal colours out.
    static const QRegularExpression attr(QStringLiteral(R"re(color2?="(@[A-Za-z0-9]+)")re"));
    for (auto it = attr.globalMatch(QString::fromUtf8(skin.readAll())); it.hasNext();)
      used += QLatin1Char(' ') + it.next().captured(1);
  }
  const auto light = PaletteOf(QStringLiteral("light")).Colors();
  // Light is the reference for the other themes. An empty or nearly empty palette would make the
  // comparisons below pass without checking anything, so its size is tested first.
  ASSERT_GT(light.size(), 40u);
  for (const QString& theme : CToolkit::Themes()) {
    const CThemePalette p = PaletteOf(theme);
    QStringList unknown;
    // The expanded text is dropped, since only the list of unknown names matters here.
    p.Expand(used, &unknown);
    EXPECT_TRUE(unknown.isEmpty())
        << theme.toStdString() << " lacks " << unknown.join(QLatin1Char(' ')).toStdString();
    QStringList missing;
    for (const auto& [name, colour] : light)
      if (!p.Contains(name)) missing << name;
    EXPECT_TRUE(missing.isEmpty())
        << theme.toStdString() << " lacks " << missing.join(QLatin1Char(' ')).toStdString();
    // Together with the empty "missing" list this proves equal sets: no light name is absent, and
    // an equal count leaves no room for an extra one.
    EXPECT_EQ(p.Colors().size(), light.size())
        << theme.toStdString() << " has names the light theme lacks";
  }
}

// Text and what it is drawn on, wherever the stylesheet or a painted control puts it.
TEST(ThemePalette, TextReachesItsContrastInEveryTheme) {
  // Each row is a text colour and a background it is drawn on. A new combination in the stylesheet
  // or in a painted control needs a row here, or its contrast goes unchecked.
  const struct {
    const char* text;
    const char* on;
  } pairs[] = {
      {"text", "window"},
      {"text", "surface"},
      {"text", "surfaceAlt"},
      {"text", "header"},
      {"text", "itemHover"},
      {"text", "selection"},
      {"text", "selectionFocus"},
      {"text", "fillHover"},
      {"text", "toolHover"},
      {"text", "focusTint"},
      {"textMuted", "window"},
      {"textMuted", "surface"},
      {"textMuted", "header"},
      {"textOnAccent", "accent"},
      {"textOnAccent", "accentHover"},
      {"textOnAccent", "danger"},
      {"accentText", "window"},
      {"accentText", "surface"},
      {"accentText", "selection"},
      {"successText", "window"},
      {"successText", "surface"},
      {"warningText", "window"},
      {"warningText", "surface"},
      {"dangerText", "window"},
      {"dangerText", "surface"},
      {"railText", "rail"},
      {"railText", "railHover"},
      {"railTextStrong", "rail"},
      {"railTextStrong", "railHover"},
      {"railTextStrong", "railFocus"},
      {"railTextMuted", "rail"},
      {"seatLabel", "seatPlate"},
  };
  for (const QString& theme : CToolkit::Themes()) {
    const CThemePalette p = PaletteOf(theme);
    for (const auto& pair : pairs) {
      const QColor fg = p.Color(QLatin1String(pair.text)), bg = p.Color(QLatin1String(pair.on));
      // A ratio worked out from an invalid colour would mean nothing, so a missing name stops the
      // test. The contrast check after it uses EXPECT, so one run reports every pair that falls
      // short.
      ASSERT_TRUE(fg.isValid() && bg.isValid())
          << theme.toStdString() << ' ' << pair.text << '/' << pair.on;
      EXPECT_GE(CThemePalette::Contrast(fg, bg), TextThreshold(theme))
          << theme.toStdString() << ": " << pair.text << " on " << pair.on << " is "
          << CThemePalette::Contrast(fg, bg) << ":1";
    }
  }
}

// A seat is told by its state colour against the map (in high contrast the body itself, in the
// other themes the body or its band, whichever stands out), by its glyph on the body, and the
// member name (white by default) is read on the band.
TEST(ThemePalette, SeatStatesStandOutFromTheMapInEveryTheme) {
  const QColor defaultName(Qt::white);
  for (const QString& theme : CToolkit::Themes()) {
    const CThemePalette p = PaletteOf(theme);
    const QColor map = p.Color(QStringLiteral("seatMap"));
    ASSERT_TRUE(map.isValid());
    // Each state needs three palette names built from its own: "seatIdle", for example, also needs
    // "seatIdleBand" and "seatIdleGlyph".
    for (const char* state : {"seatIdle", "seatAbsent", "seatMarked", "seatRequest", "seatSpeak"}) {
      const QString s = QString::fromLatin1(state);
      const QColor body = p.Color(s), band = p.Color(s + QStringLiteral("Band")),
                   glyph = p.Color(s + QStringLiteral("Glyph"));
      ASSERT_TRUE(body.isValid() && band.isValid() && glyph.isValid())
          << theme.toStdString() << ' ' << state;
      const double bodyOnMap = CThemePalette::Contrast(body, map);
      // With a body at 1.5:1 and a band at 4:1 against the map, the light theme counts 4 and
      // passes, while high contrast counts 1.5 and fails.
      const double seen = theme == QLatin1String("contrast")
                              ? bodyOnMap
                              : std::max(bodyOnMap, CThemePalette::Contrast(band, map));
      EXPECT_GE(seen, 3.0) << theme.toStdString() << ": " << state << " on the map is " << seen
                           << ":1";
      EXPECT_GE(CThemePalette::Contrast(glyph, body), 3.0)
          << theme.toStdString() << ": the glyph of " << state;
      // The name is text, so it has to meet the stricter text limit of 4.5 or 7, not the 3.0 used
      // for shapes.
      EXPECT_GE(CThemePalette::Contrast(defaultName, band), TextThreshold(theme))
          << theme.toStdString() << ": the member name on the band of " << state;
    }
  }
}

TEST(ThemeSwitch, ReachesThePaletteTheStylesheetAndThePictures) {
  CToolkit::SetSkinFolder(SourceSkinFolder());
  ASSERT_TRUE(CToolkit::SetTheme(QStringLiteral("light")));
  // Held by value, so the light picture stays available for comparison after the cache has moved
  // on to another theme.
  const QPixmap lightSeat = CPictureCache::Instance().Get(QStringLiteral("Pic_Mem_Speak.bmp"));
  ASSERT_FALSE(lightSeat.isNull());
  EXPECT_EQ(CToolkit::ThemeColor(QStringLiteral("window")), QColor(0xF4, 0xF6, 0xF9));

  EXPECT_FALSE(CToolkit::SetTheme(QStringLiteral("purple")));
  EXPECT_EQ(CToolkit::Theme(), QStringLiteral("light")) << "an unknown theme changes nothing";

  int heard = 0;
  // The listener captures a local counter by reference, so it must be removed before the test
  // ends. It is removed right after one switch, which also keeps the later return to light out of
  // the count.
  const int id = CToolkit::AddThemeListener([&] { ++heard; });
  // The capital letter is deliberate: the name is accepted in any case like this and reported back
  // as "contrast".
  ASSERT_TRUE(CToolkit::SetTheme(QStringLiteral("Contrast")));
  CToolkit::RemoveThemeListener(id);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(CToolkit::Theme(), QStringLiteral("contrast"));
  EXPECT_EQ(CToolkit::ThemeColor(QStringLiteral("window")), QColor(Qt::black));
  const QString qss = qApp->styleSheet();
  // A letter is required after the "@", so picture names with "@2x" do not count as leftovers.
  EXPECT_FALSE(qss.contains(QRegularExpression(QStringLiteral("@[A-Za-z]"))))
      << "no name left unexpanded";
  EXPECT_TRUE(qss.contains(QStringLiteral("images/contrast/frame_close_dark.png")));
  // The seat picture is the theme's own drawing, read again after the switch.
  const QImage hcSeat =
      CPictureCache::Instance().Get(QStringLiteral("Pic_Mem_Speak.bmp")).toImage();
  // Pixel (2, 2) differs between the two drawings, which shows that the cache did not hand out the
  // light picture again. Pixel (8, 40) then ties the new drawing to the palette's "seatSpeak"
  // colour.
  EXPECT_NE(hcSeat.pixelColor(2, 2), lightSeat.toImage().pixelColor(2, 2));
  EXPECT_EQ(hcSeat.pixelColor(8, 40), CToolkit::ThemeColor(QStringLiteral("seatSpeak")));

  // Going back must bring the light picture back too, and it leaves the light theme set for later
  // tests in the same process.
  ASSERT_TRUE(CToolkit::SetTheme(QStringLiteral("light")));
  EXPECT_EQ(
      CPictureCache::Instance().Get(QStringLiteral("Pic_Mem_Speak.bmp")).toImage().pixelColor(2, 2),
      lightSeat.toImage().pixelColor(2, 2));
  CToolkit::SetSkinFolder(QString());
}

}  // namespace
