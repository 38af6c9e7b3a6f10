/*
 * Turns a byte string of RTF into formatted text in a QTextDocument. ReadRtf deals with empty and
 * non-RTF input itself and otherwise makes one Reader, whose Run walks the bytes once from front
 * to back. Run keeps a stack of State for the open brace groups and passes control words to
 * Control, which changes the top state or writes through Emit and NewParagraph. Colours are
 * gathered while the table is read, so the table has to come before the text that refers to it.
 */
#include "display/RtfReader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace {
constexpr int kMaxDepth = 256;  // a deeper file is cut off rather than overflowing

// A group starts as a copy of the one around it and is dropped at its closing brace, so a format
// change or a skip inside the braces ends there by itself.
struct State {
  QTextCharFormat format;
  bool skip = false;  // inside a destination that is not text
  bool colourTable = false;
  int unicodeSkip = 1;  // \ucN
};

class Reader {
 public:
  Reader(const QByteArray& d, QTextDocument& doc)
      : data_(d), cursor_(&doc), decoder_("Windows-1252") {}

  void Run() {
    // The bottom state is never popped, so stack.back() stays valid even when the data has too
    // many closing braces.
    std::vector<State> stack{State{}};
    int pendingSkip = 0;
    QByteArray bytes;  // \'hh bytes waiting for decoding
    // Bytes are decoded as one run because a double-byte code page such as GBK spreads one
    // character over two \'hh escapes. This must happen before the state or the decoder changes,
    // or the text would get the format of what follows it.
    auto flushBytes = [&] {
      if (bytes.isEmpty()) return;
      Emit(decoder_.isValid() ? decoder_.decode(bytes) : QString::fromLatin1(bytes), stack.back());
      bytes.clear();
    };
    for (qsizetype i = 0; i < data_.size();) {
      const char c = data_[i];
      if (c == '{') {
        flushBytes();
        if (int(stack.size()) >= kMaxDepth) break;
        stack.push_back(stack.back());
        stack.back().colourTable = false;
        ++i;
      } else if (c == '}') {
        flushBytes();
        // Keeps a last colour entry that was not closed by a semicolon.
        if (stack.back().colourTable && haveColour_) colours_.push_back(colour_);
        if (stack.size() > 1) stack.pop_back();
        ++i;
      } else if (c == '\\') {
        ++i;
        if (i >= data_.size()) break;
        const char n = data_[i];
        if (n == '\'') {
          if (i + 2 < data_.size() + 1) {
            bool ok = false;
            const int v = data_.mid(i + 1, 2).toInt(&ok, 16);
            i += 3;
            if (pendingSkip > 0) {
              --pendingSkip;
              continue;
            }
            if (ok && !stack.back().skip) bytes.append(char(v));
          } else {
            break;
          }
          continue;
        }
        flushBytes();
        if (n == '\\' || n == '{' || n == '}') {
          Emit(QString(QLatin1Char(n)), stack.back());
          ++i;
          continue;
        }
        if (n == '*') {
          stack.back().skip = true;
          ++i;
          continue;
        }
        if (n == '~') {
          Emit(QString(QChar(0xA0)), stack.back());
          ++i;
          continue;
        }
        if (n == '\n' || n == '\r') {
          NewParagraph(stack.back());
          ++i;
          continue;
        }
        QByteArray word;
        while (i < data_.size() &&
               ((data_[i] >= 'a' && data_[i] <= 'z') || (data_[i] >= 'A' && data_[i] <= 'Z')))
          word += data_[i++];
        bool hasParam = false;
        long param = 0;
        bool neg = false;
        if (i < data_.size() && data_[i] == '-') {
          neg = true;
          ++i;
        }
        while (i < data_.size() && data_[i] >= '0' && data_[i] <= '9') {
          hasParam = true;
          // Stops growing at 999999999 at most, which fits a 32-bit long; further digits are still
          // consumed so that they don't show up as text.
          if (param < 100000000) param = param * 10 + (data_[i] - '0');
          ++i;
        }
        if (neg) param = -param;
        if (i < data_.size() && data_[i] == ' ') ++i;  // the delimiter belongs to the word
        if (word.isEmpty()) {
          ++i;
          continue;
        }
        Control(word, hasParam, param, stack.back(), pendingSkip);
      } else if (c == '\r' || c == '\n') {
        ++i;
      } else {
        if (pendingSkip > 0) {
          --pendingSkip;
          ++i;
          continue;
        }
        if (stack.back().colourTable) {
          if (c == ';') {
            // An entry without components becomes an invalid QColor, meaning the default colour.
            // In "{\colortbl;\red255\green0\blue0;}" the first semicolon fills index 0 that way
            // and the second puts red at index 1, which \cf1 then finds.
            colours_.push_back(haveColour_ ? colour_ : QColor());
            colour_ = QColor(0, 0, 0);
            haveColour_ = false;
          }
          ++i;
          continue;
        }
        if (!stack.back().skip) bytes.append(c);
        ++i;
      }
    }
    flushBytes();
  }

 private:
  void Emit(const QString& text, const State& s) {
    if (s.skip || s.colourTable || text.isEmpty()) return;
    cursor_.insertText(text, s.format);
  }
  void NewParagraph(const State& s) {
    if (s.skip) return;
    cursor_.insertBlock(QTextBlockFormat(), s.format);
  }
  // Applies one control word to the state of the current group. Words that match nothing are
  // ignored, which is how unsupported formatting drops out while its text stays.
  void Control(const QByteArray& w, bool hasParam, long p, State& s, int& pendingSkip) {
    static const char* const skipped[] = {"fonttbl",
                                          "stylesheet",
                                          "info",
                                          "pict",
                                          "header",
                                          "footer",
                                          "object",
                                          "listtable",
                                          "listoverridetable",
                                          "themedata",
                                          "colorschememapping",
                                          "latentstyles",
                                          "datastore",
                                          "xmlnstbl",
                                          "generator",
                                          "rsidtbl",
                                          "filetbl",
                                          "revtbl"};
    for (const char* k : skipped)
      if (w == k) {
        s.skip = true;
        return;
      }
    if (w == "colortbl") {
      s.colourTable = true;
      colour_ = QColor(0, 0, 0);
      haveColour_ = false;
      return;
    }
    // Inside the colour table only the three components count; other words must not touch the text
    // format.
    if (s.colourTable) {
      if (w == "red") {
        colour_.setRed(int(p));
        haveColour_ = true;
      } else if (w == "green") {
        colour_.setGreen(int(p));
        haveColour_ = true;
      } else if (w == "blue") {
        colour_.setBlue(int(p));
        haveColour_ = true;
      }
      return;
    }
    // Switches such as \b turn on when bare or with a non-zero number and off with 0. \fs counts
    // half points, so \fs28 gives 14 points.
    if (w == "par")
      NewParagraph(s);
    else if (w == "line")
      Emit(QString(QChar::LineSeparator), s);
    else if (w == "tab")
      Emit(QStringLiteral("\t"), s);
    else if (w == "b")
      s.format.setFontWeight(hasParam && p == 0 ? QFont::Normal : QFont::Bold);
    else if (w == "i")
      s.format.setFontItalic(!(hasParam && p == 0));
    else if (w == "ul")
      s.format.setFontUnderline(!(hasParam && p == 0));
    else if (w == "ulnone")
      s.format.setFontUnderline(false);
    else if (w == "plain")
      s.format = QTextCharFormat();
    else if (w == "fs" && hasParam && p > 0)
      s.format.setFontPointSize(p / 2.0);
    else if (w == "cf" && hasParam) {
      // Index 0, an index beyond the table and an empty entry all fall back to the document's
      // default colour.
      if (p > 0 && p < long(colours_.size()) && colours_[size_t(p)].isValid())
        s.format.setForeground(colours_[size_t(p)]);
      else
        s.format.clearForeground();
    } else if (w == "uc" && hasParam)
      s.unicodeSkip = int(std::max(0L, p));
    else if (w == "u" && hasParam) {
      // RTF writes the code as a signed 16-bit number, so values above 32767 arrive negative:
      // -3913 becomes 61623.
      const long v = p < 0 ? p + 65536 : p;
      Emit(QString(QChar(char16_t(v))), s);
      pendingSkip = s.unicodeSkip;
    } else if (w == "ansicpg" && hasParam) {
      QStringDecoder d(QByteArray("CP") + QByteArray::number(qlonglong(p)));
      if (p == 936) d = QStringDecoder("GBK");
      // An unknown code page leaves the previous decoder in use.
      if (d.isValid()) decoder_ = std::move(d);
    }
  }

  const QByteArray& data_;
  QTextCursor cursor_;
  QStringDecoder decoder_;
  std::vector<QColor> colours_;
  QColor colour_{0, 0, 0};
  bool haveColour_ = false;
};
}  // namespace

bool ReadRtf(const QByteArray& data, QTextDocument& document) {
  document.clear();
  if (data.isEmpty()) return false;
  // Only the test ignores surrounding white space; the plain text below is taken over with it.
  if (!data.trimmed().startsWith("{\\rtf")) {
    document.setPlainText(QString::fromUtf8(data));
    return true;
  }
  Reader(data, document).Run();
  return true;
}
