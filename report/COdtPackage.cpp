/*
 * Reworks a finished OpenDocument text file in place, adding what Qt's writer leaves out: column
 * widths, repeated table header rows, text direction, and a page style with a numbered footer.
 * Finish opens the zip package, reads the content and the manifest, has Content, Manifest and
 * Styles produce the new parts in memory, and only then writes them back. Content is a streaming
 * copy that changes elements as they pass. Its tables are matched to the caller's list purely by
 * their order in the document.
 */
#include "report/COdtPackage.h"

#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

namespace {

// Elements are recognised by namespace and local name, so these comparisons hold whatever prefix
// the file uses.
const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kStyleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");

void Fail(QString* error, const QString& why) {
  if (error) *error = why;
}

// Discarding drops pending changes, so an early return from Finish leaves the file on disk as it
// was.
struct ZipCloser {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};

bool ReadEntry(zip_t* z, const char* name, QByteArray& out) {
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be known beforehand, since the buffer is made to fit it and a shorter read
  // counts as failure.
  if (zip_stat(z, name, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
  zip_file_t* f = zip_fopen(z, name, 0);
  if (f == nullptr) return false;
  out.resize(qsizetype(st.size));
  const zip_int64_t got = zip_fread(f, out.data(), st.size);
  zip_fclose(f);
  return got == zip_int64_t(st.size);
}

// The bytes must outlive the archive until it is closed.
bool WriteEntry(zip_t* z, const char* name, const QByteArray& bytes) {
  // The last argument, 0, tells libzip not to free the buffer; it keeps only a pointer and reads
  // the bytes when the archive is closed.
  zip_source_t* s = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
  if (s == nullptr) return false;
  // Once added, the source belongs to the archive; it is freed here only when adding failed. The
  // overwrite flag replaces an entry of that name or adds a new one, which styles.xml may need.
  if (zip_file_add(z, name, s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(s);
    return false;
  }
  return true;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

// Copies the XML token by token. Start elements are written by hand, because their attributes may
// change; most other tokens pass through unchanged. Returns an empty array when the XML is
// malformed, which Finish reports as an error.
QByteArray COdtPackage::Content(const QByteArray& content, const std::vector<Table>& tables,
                                const Page& page) {
  const Qt::LayoutDirection direction = page.direction;
  QXmlStreamReader in(content);
  QByteArray out;
  QXmlStreamWriter w(&out);
  const bool rtl = direction == Qt::RightToLeft;
  int table = -1;        // index of the table being copied
  int depth = 0;         // element depth inside it (1: the table itself)
  int headerOpen = 0;    // 1 while its header row is copied, 2 once done
  bool skipEnd = false;  // the end of an element that was replaced
  int columnsOf = -1;    // the table whose columns were written
  while (!in.atEnd()) {
    in.readNext();
    if (in.hasError()) return {};
    if (in.isStartElement()) {
      const bool isTable = in.namespaceUri() == kTableNs && in.name() == QLatin1String("table");
      // Only outermost tables advance the index. A table nested in a cell is met at a depth above
      // 0 and is copied as ordinary content, so it needs no entry in tables.
      if (isTable && depth == 0) {
        ++table;
        headerOpen = 0;
      }
      // Counts input elements only: the table is 1, its columns and rows are 2, a cell in a row is
      // 3. Elements outside tables leave it at 0, and the header wrapper added below does not
      // count.
      if (table >= 0 && (depth > 0 || isTable)) ++depth;
      const bool isRow = in.namespaceUri() == kTableNs && in.name() == QLatin1String("table-row");
      const Table* info =
          table >= 0 && std::size_t(table) < tables.size() ? &tables[std::size_t(table)] : nullptr;
      // Qt writes one repeated column without widths: each column gets its own, in cm.
      if (depth == 2 && info && !info->widths.empty() && in.namespaceUri() == kTableNs &&
          in.name() == QLatin1String("table-column")) {
        // For table 0 with four widths, the first column element is replaced by four, styled
        // ZelCol0.0 to ZelCol0.3. Later column elements of the same table find columnsOf equal to
        // table and write nothing.
        for (std::size_t c = 0; c < info->widths.size() && columnsOf != table; ++c) {
          w.writeEmptyElement(kTableNs, QStringLiteral("table-column"));
          w.writeAttribute(kTableNs, QStringLiteral("style-name"),
                           QStringLiteral("ZelCol%1.%2").arg(table).arg(c));
        }
        columnsOf = table;  // Qt's other column elements of this table go as well
        // The reader still delivers this element's end, which must be swallowed or the writer
        // would close the table instead.
        skipEnd = true;
        continue;
      }
      // The wrapper must open before the row itself is written; the end of that row closes it.
      // Only the first direct row of a table gets it.
      if (isRow && depth == 2 && headerOpen == 0 && info && info->header) {
        w.writeStartElement(kTableNs, QStringLiteral("table-header-rows"));
        headerOpen = 1;
      }
      // Declared before the element, so that it takes the file's own prefixes.
      for (const QXmlStreamNamespaceDeclaration& d : in.namespaceDeclarations())
        w.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
      w.writeStartElement(in.namespaceUri().toString(), in.name().toString());
      const bool tableProperties =
          in.namespaceUri() == kStyleNs && in.name() == QLatin1String("table-properties");
      // The old width of a table is dropped because a new one is written below, and an attribute
      // given twice would make the XML malformed.
      for (const QXmlStreamAttribute& a : in.attributes())
        if (!tableProperties || a.qualifiedName() != QLatin1String("style:width"))
          w.writeAttribute(a);
      // Right to left, every paragraph and table runs that way (Qt writes no direction).
      // Qt sets the size and weight of Latin text only: Chinese (and complex scripts) take
      // the same, or a heading's Chinese would stay body text.
      if (in.namespaceUri() == kStyleNs && in.name() == QLatin1String("text-properties")) {
        // A heading with fo:font-size 14pt also gets style:font-size-asian and
        // style:font-size-complex of 14pt. A property the element does not set is not copied.
        const QString foNs =
            QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
        for (const char* property : {"font-size", "font-weight", "font-style"}) {
          const QString name = QString::fromLatin1(property);
          const QStringView value = in.attributes().value(foNs, name);
          if (value.isEmpty()) continue;
          for (const char* script : {"-asian", "-complex"})
            w.writeAttribute(kStyleNs, name + QLatin1String(script), value.toString());
        }
      }
      // Tables as wide as the text, so that their columns' widths add up.
      if (tableProperties) {
        w.writeAttribute(kStyleNs, QStringLiteral("width"),
                         QString::number(page.TextWidthCm(), 'f', 3) + QStringLiteral("cm"));
        w.writeAttribute(kTableNs, QStringLiteral("align"), QStringLiteral("margins"));
      }
      // A direction already present is kept, which also avoids writing the attribute twice.
      if (rtl && in.namespaceUri() == kStyleNs &&
          (in.name() == QLatin1String("paragraph-properties") ||
           in.name() == QLatin1String("table-properties")) &&
          !in.attributes().hasAttribute(kStyleNs, QStringLiteral("writing-mode")))
        w.writeAttribute(kStyleNs, QStringLiteral("writing-mode"), QStringLiteral("rl-tb"));
      continue;
    }
    if (in.isEndElement()) {
      if (skipEnd) {
        skipEnd = false;
        if (depth > 0) --depth;
        continue;
      }
      // The columns' styles go with the other automatic styles.
      if (in.name() == QLatin1String("automatic-styles")) {
        // Written just before the closing tag, under the same names the columns refer to, so both
        // name patterns must change together. Widths are relative: 1, 2 and 1 on a 17 cm text
        // width become 4.250, 8.500 and 4.250 cm. A sum of 0 is passed over, as it cannot be
        // divided by.
        for (std::size_t t = 0; t < tables.size(); ++t) {
          double sum = 0;
          for (double x : tables[t].widths) sum += x;
          for (std::size_t c = 0; c < tables[t].widths.size() && sum > 0; ++c) {
            w.writeStartElement(kStyleNs, QStringLiteral("style"));
            w.writeAttribute(kStyleNs, QStringLiteral("name"),
                             QStringLiteral("ZelCol%1.%2").arg(t).arg(c));
            w.writeAttribute(kStyleNs, QStringLiteral("family"), QStringLiteral("table-column"));
            w.writeEmptyElement(kStyleNs, QStringLiteral("table-column-properties"));
            w.writeAttribute(
                kStyleNs, QStringLiteral("column-width"),
                QString::number(page.TextWidthCm() * tables[t].widths[c] / sum, 'f', 3) +
                    QStringLiteral("cm"));
            w.writeEndElement();
          }
        }
      }
      const bool isRow = in.namespaceUri() == kTableNs && in.name() == QLatin1String("table-row");
      w.writeCurrentToken(in);
      // depth still includes the row here, as it is lowered only afterwards; a row of a nested
      // table is deeper and cannot close the wrapper.
      if (isRow && depth == 2 && headerOpen == 1) {
        w.writeEndElement();
        headerOpen = 2;
      }
      if (depth > 0) --depth;
      continue;
    }
    // Texts, comments and the XML declaration are copied as they come.
    w.writeCurrentToken(in);
  }
  return out;
}

// Builds the whole styles part from a template: the direction goes into the default styles and the
// page layout, and the margin applies to the top, left and right. The bottom margin is fixed and
// leaves room for the footer.
QByteArray COdtPackage::Styles(const Page& page) {
  const QString mode =
      page.direction == Qt::RightToLeft ? QStringLiteral("rl-tb") : QStringLiteral("lr-tb");
  const QString margin = QString::number(page.marginCm, 'f', 2) + QStringLiteral("cm");
  // The footer text goes straight into XML, so it has to be escaped. All three values are filled
  // in by one arg call, so a "%1" inside the footer text stays as typed instead of being replaced.
  const QString footer =
      page.footer.isEmpty() ? QString() : Escaped(page.footer) + QStringLiteral(" — ");
  // The page number stays "n / m" in either direction: its paragraph runs left to right.
  const QString xml = QStringLiteral(
                          R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2">
 <office:font-face-decls>
  <style:font-face style:name="Noto Sans" svg:font-family="'Noto Sans'" style:font-family-generic="swiss"/>
  <style:font-face style:name="Noto Sans CJK SC" svg:font-family="'Noto Sans CJK SC'" style:font-family-generic="swiss"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:paragraph-properties style:writing-mode="%1"/>
   <style:text-properties style:font-name="Noto Sans" fo:font-size="10pt" style:font-name-asian="Noto Sans CJK SC" style:font-size-asian="10pt" style:font-name-complex="Noto Sans" style:font-size-complex="10pt"/>
  </style:default-style>
  <style:default-style style:family="table">
   <style:table-properties style:writing-mode="%1"/>
  </style:default-style>
  <style:style style:name="Standard" style:family="paragraph"/>
  <style:style style:name="Footer" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:text-align="center" style:writing-mode="lr-tb"/>
   <style:text-properties fo:font-size="8pt" style:font-size-asian="8pt" fo:color="#5a6475"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="21.001cm" fo:page-height="29.7cm" style:print-orientation="portrait" fo:margin-top="%2" fo:margin-bottom="1.2cm" fo:margin-left="%2" fo:margin-right="%2" style:writing-mode="%1"/>
   <style:footer-style>
    <style:header-footer-properties fo:min-height="0.6cm" fo:margin-top="0.4cm"/>
   </style:footer-style>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1">
   <style:footer>
    <text:p text:style-name="Footer">%3<text:page-number text:select-page="current">1</text:page-number> / <text:page-count>1</text:page-count></text:p>
   </style:footer>
  </style:master-page>
 </office:master-styles>
</office:document-styles>
)")
                          .arg(mode, margin, footer);
  return xml.toUtf8();
}

QByteArray COdtPackage::Manifest(const QByteArray& manifest) {
  // An entry already listed must not be added twice. Otherwise the new one goes just before the
  // closing tag, and a manifest without that tag gives an empty result, which makes Finish fail.
  if (manifest.contains("\"styles.xml\"")) return manifest;
  QByteArray out = manifest;
  const qsizetype end = out.lastIndexOf("</manifest:manifest>");
  if (end < 0) return {};
  out.insert(end,
             " <manifest:file-entry manifest:media-type=\"text/xml\" "
             "manifest:full-path=\"styles.xml\"/>\n");
  return out;
}

bool COdtPackage::Finish(const QString& path, const std::vector<Table>& tables, const Page& page,
                         QString* error) {
  int code = 0;
  // Without a create flag, a missing file is an error and no new archive is started.
  std::unique_ptr<zip_t, ZipCloser> z(zip_open(QFile::encodeName(path).constData(), 0, &code));
  if (!z) {
    Fail(error, QStringLiteral("the document package cannot be opened"));
    return false;
  }
  QByteArray content, manifest;
  if (!ReadEntry(z.get(), "content.xml", content) ||
      !ReadEntry(z.get(), "META-INF/manifest.xml", manifest)) {
    Fail(error, QStringLiteral("the document package is incomplete"));
    return false;
  }
  // These three arrays have to live until zip_close, because the archive only points at their
  // bytes.
  const QByteArray newContent = Content(content, tables, page);
  const QByteArray newManifest = Manifest(manifest);
  const QByteArray styles = Styles(page);
  // Checked before the first write, so an empty part never replaces a good one.
  if (newContent.isEmpty() || newManifest.isEmpty()) {
    Fail(error, QStringLiteral("the document's text cannot be read"));
    return false;
  }
  // The entries are only queued until zip_close, which writes the file. It runs last, and not at
  // all if an entry was refused; if it fails, the archive is still open and ZipCloser discards it.
  if (!WriteEntry(z.get(), "content.xml", newContent) ||
      !WriteEntry(z.get(), "styles.xml", styles) ||
      !WriteEntry(z.get(), "META-INF/manifest.xml", newManifest) || zip_close(z.get()) != 0) {
    Fail(error, QStringLiteral("the document package cannot be written"));
    return false;
  }
  // A successful zip_close has already freed the archive, so the pointer must let go of it or it
  // would be freed again.
  z.release();  // closed
  return true;
}
