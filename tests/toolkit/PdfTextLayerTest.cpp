// The repair of Qt's glyph-to-text maps: only map targets in the radical blocks change, to the
// ideograph of the same shape, and the file keeps its length.
#include <gtest/gtest.h>

#include "toolkit/PdfTextLayer.h"

namespace {
QByteArray Map(const char* body) {
  return QByteArray("17 0 obj\n<< /Length 99 >>\nstream\nbegincmap\n") + body +
         "endcmap\nendstream\n";
}
}  // namespace

TEST(PdfTextLayer, RadicalTargetsBecomeTheirIdeographs) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      // bfrange with a list: 大 (U+5927) and 人 (U+4EBA) were written as ⼤ and ⼈.
      {"1 beginbfrange\n<0001> <0003> [<2F24> <0041> <2F08> ]\nendbfrange\n",
       "1 beginbfrange\n<0001> <0003> [<5927> <0041> <4EBA> ]\nendbfrange\n"},
      // bfchar: only the target; a source code in the block is a glyph id, not text.
      {"2 beginbfchar\n<2F24> <0042>\n<0007> <2F24>\nendbfchar\n",
       "2 beginbfchar\n<2F24> <0042>\n<0007> <5927>\nendbfchar\n"},
      // A one-code range is repaired; a range of several codes from one target is not.
      {"2 beginbfrange\n<0009> <0009> <2F24>\n<000A> <000B> <2F24>\nendbfrange\n",
       "2 beginbfrange\n<0009> <0009> <5927>\n<000A> <000B> <2F24>\nendbfrange\n"},
      // Latin and common CJK targets stay.
      {"1 beginbfrange\n<0001> <0002> [<004D> <4F1A> ]\nendbfrange\n",
       "1 beginbfrange\n<0001> <0002> [<004D> <4F1A> ]\nendbfrange\n"},
  };
  for (const Case& c : cases) {
    const QByteArray out = pdftext::WithIdeographs(Map(c.before));
    EXPECT_EQ(out, Map(c.after)) << c.before;
    EXPECT_EQ(out.size(), Map(c.before).size());
  }
  // Outside a map nothing changes, and a cut-off map is left alone.
  const QByteArray content("BT <2F24> Tj ET begincmap <0001> [<2F24>");
  EXPECT_EQ(pdftext::WithIdeographs(content), content);
}
