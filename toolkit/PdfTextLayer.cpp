/*
 * Scans a PDF's raw bytes for begincmap ... endcmap sections and rewrites target codes there from
 * radicals to ideographs, digit for digit in place. RepairFile reads the file, WithIdeographs
 * finds each section, RepairMap picks the targets line by line and Replace overwrites them. The
 * keywords are matched as plain text, so a map inside a compressed stream passes through
 * unchanged.
 */
#include "toolkit/PdfTextLayer.h"

#include <QFile>
#include <QSaveFile>

namespace pdftext {
namespace {
constexpr char kBegin[] = "begincmap";
constexpr char kEnd[] = "endcmap";

bool IsRadical(char16_t c) { return c >= 0x2E80 && c <= 0x2FDF; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The 4-digit code at pdf[at + 1 .. at + 4] (after '<'), or -1.
int Code(const QByteArray& pdf, qsizetype at) {
  // The closing '>' must come right after four digits, so a longer target such as <00660069> gives
  // -1 and is left alone.
  if (at + 5 >= pdf.size() || pdf[at] != '<' || pdf[at + 5] != '>') return -1;
  int v = 0;
  for (int i = 1; i <= 4; ++i) {
    const int h = HexValue(pdf[at + i]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

void Replace(QByteArray& pdf, qsizetype at) {
  const int code = Code(pdf, at);
  if (code < 0 || !IsRadical(char16_t(code))) return;
  const QString ideograph =
      QString(QChar(char16_t(code))).normalized(QString::NormalizationForm_KC);
  // <2F24> becomes <5927>. A radical without a compatibility form normalizes to itself and is
  // kept.
  if (ideograph.size() != 1 || IsRadical(ideograph[0].unicode())) return;
  const QByteArray hex =
      QByteArray::number(ideograph[0].unicode(), 16).toUpper().rightJustified(4, '0');
  for (int i = 0; i < 4; ++i) pdf[at + 1 + i] = hex[i];
}

// One map's lines: "<src> <dst>" (bfchar), "<lo> <hi> <dst>" and "<lo> <hi> [<dst> ...]"
// (bfrange). Only targets change; a range of several codes from one target is left alone.
void RepairMap(QByteArray& pdf, qsizetype from, qsizetype to) {
  bool inChars = false, inRanges = false;
  qsizetype line = from;
  while (line < to) {
    qsizetype end = pdf.indexOf('\n', line);
    if (end < 0 || end > to) end = to;
    const QByteArray text = pdf.mid(line, end - line).trimmed();
    // A count precedes the keyword, as in "12 beginbfchar", hence endsWith.
    if (text.endsWith("beginbfchar"))
      inChars = true;
    else if (text.endsWith("beginbfrange"))
      inRanges = true;
    else if (text == "endbfchar")
      inChars = false;
    else if (text == "endbfrange")
      inRanges = false;
    else if (inChars || inRanges) {
      std::vector<qsizetype> codes;
      for (qsizetype i = line; i < end; ++i)
        if (pdf[i] == '<' && Code(pdf, i) >= 0) codes.push_back(i);
      const bool list = pdf.indexOf('[', line) >= 0 && pdf.indexOf('[', line) < end;
      if (inChars && codes.size() == 2) {
        Replace(pdf, codes[1]);
      } else if (inRanges && list) {
        // The first two codes are the range's bounds, not targets.
        for (std::size_t i = 2; i < codes.size(); ++i) Replace(pdf, codes[i]);
      } else if (inRanges && codes.size() == 3 && Code(pdf, codes[0]) == Code(pdf, codes[1])) {
        // In a longer range the targets count up from the one given, so changing it would shift
        // the others too.
        Replace(pdf, codes[2]);
      }
    }
    line = end + 1;
  }
}
}  // namespace

QByteArray WithIdeographs(QByteArray pdf) {
  qsizetype at = 0;
  while ((at = pdf.indexOf(kBegin, at)) >= 0) {
    const qsizetype end = pdf.indexOf(kEnd, at);
    if (end < 0) break;
    RepairMap(pdf, at, end);
    at = end;
  }
  return pdf;
}

bool RepairFile(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray before = in.readAll();
  in.close();
  const QByteArray after = WithIdeographs(before);
  // An unchanged file is not rewritten and counts as success.
  if (after == before) return true;
  // QSaveFile replaces the original only at commit, so a failed write leaves the old file whole.
  QSaveFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(after) == after.size() && out.commit();
}

}  // namespace pdftext
