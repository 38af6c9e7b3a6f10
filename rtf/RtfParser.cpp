// A tolerant RTF reader: groups with their character state, the font and colour tables, the
// paragraph and character words the editor uses, \uN with its fallback and \'hh in the code
// page of the current font (or the document). Destinations it does not know are skipped; a
// damaged file gives what could be read.
#include "rtf/RtfParser.h"

#include <algorithm>
#include <map>
#include <string>

#include "rtf/RtfCodePage.h"

namespace rtf {
namespace {

// Where the content of a group goes: into the paragraphs, nowhere, into a font name, into a colour
// entry, or just into the note that the paragraph has a bullet.
enum class Dest { Text, Skip, FontTable, ColourTable, BulletText };

// A code page of 0 means the font names none, and the document's code page applies.
struct Font {
  std::u16string name;
  int codePage = 0;
};

// The state that belongs to a group. It is copied at "{" and dropped at "}", so a font, format or
// destination set inside a group ends with it. Alignment and bullet are not here: they are parser
// fields and outlast the group.
struct State {
  CharFormat format;
  int font = -1;
  int colourIndex = 0;
  int backgroundIndex = 0;
  int uc = 1;  // fallback characters after \uN
  Dest dest = Dest::Text;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose content is never text. A field's result (\fldrslt) is what a word
// processor shows, so only its instruction is skipped.
bool IsSkippedDestination(std::string_view word) {
  static const char* const kSkipped[] = {"stylesheet",
                                         "info",
                                         "pict",
                                         "object",
                                         "header",
                                         "footer",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "listtable",
                                         "listoverridetable",
                                         "rsidtbl",
                                         "generator",
                                         "themedata",
                                         "colorschememapping",
                                         "latentstyles",
                                         "datastore",
                                         "xmlnstbl",
                                         "mmathPr",
                                         "pgdsctbl",
                                         "fldinst",
                                         "footnote",
                                         "annotation",
                                         "bkmkstart",
                                         "bkmkend",
                                         "shp",
                                         "shpinst",
                                         "shprslt",
                                         "nonshppict",
                                         "revtbl",
                                         "filetbl",
                                         "docvar",
                                         "userprops",
                                         "wgrffmtfilter",
                                         "pnseclvl",
                                         "template",
                                         "comment",
                                         "author",
                                         "operator",
                                         "title",
                                         "subject",
                                         "keywords",
                                         "doccomm",
                                         "company",
                                         "category",
                                         "creatim",
                                         "revtim",
                                         "printim",
                                         "buptim",
                                         "falt",
                                         "panose",
                                         "fname",
                                         "leveltext",
                                         "levelnumbers",
                                         "xe",
                                         "tc",
                                         "txe",
                                         "atnid",
                                         "atnauthor",
                                         "background",
                                         "ftnsep",
                                         "ftnsepc",
                                         "ftncn",
                                         "aftnsep",
                                         "aftnsepc",
                                         "aftncn",
                                         "private",
                                         "passwordhash"};
  for (const char* s : kSkipped)
    if (word == s) return true;
  return false;
}

// A single-use reader: Run() walks the data once, byte by byte, and moves the finished document
// out. It holds only a view of the data and a reference to the report, so both must outlive it.
// Step() sends each byte to the group, control word or text handling, and text ends in Emit(),
// which places it by the current destination.
class Parser {
 public:
  Parser(std::string_view data, ReadReport& report) : data_(data), report_(report) {}

  Document Run() {
    // The base state and a first paragraph must exist before the first step, because Cur() and
    // Emit() take the last element of their vectors without a check.
    states_.push_back(State{});
    StartParagraph();
    while (pos_ < data_.size()) Step();
    // Bytes still waiting belong to the last paragraph, so they are written before it is finished.
    FlushBytes();
    FinishParagraph();
    // A group that is still open at the end of the data means the closing braces are missing.
    if (depth_ > 0) report_.truncated = true;
    // A document always has its paragraphs' last one; an empty trailing one from the final \par
    // is dropped so that a round trip does not grow the text.
    if (doc_.paragraphs.size() > 1 && doc_.paragraphs.back().runs.empty())
      doc_.paragraphs.pop_back();
    return std::move(doc_);
  }

 private:
  // OpenGroup() may move the vector's storage, so a reference from here must not be kept across
  // it.
  State& Cur() { return states_.back(); }

  void StartParagraph() {
    Paragraph p;
    p.align = align_;
    doc_.paragraphs.push_back(std::move(p));
    bulletText_ = false;
  }

  // Paragraph properties hold for the paragraph they end.
  void FinishParagraph() {
    Paragraph& last = doc_.paragraphs.back();
    last.align = align_;
    // bulletText_ comes from a bullet group and is cleared for each new paragraph, while bullet_
    // lasts until \pard.
    last.bullet = bullet_ || bulletText_;
  }

  void EndParagraph() {
    // The order matters: waiting bytes go into the paragraph being ended, then its properties are
    // stored, and only then does the next one start.
    FlushBytes();
    FinishParagraph();
    StartParagraph();
  }

  int CodePage() {
    const State& s = Cur();
    // The current font decides first, then the default font when none is set, then the document. A
    // font with \fcharset134 gives 936.
    const int font = s.font >= 0 ? s.font : defaultFont_;
    if (font >= 0) {
      auto it = fonts_.find(font);
      if (it != fonts_.end() && it->second.codePage != 0) return it->second.codePage;
    }
    return docCodePage_;
  }

  void Emit(char16_t unit) {
    if (skipFallback_ > 0) {
      --skipFallback_;
      return;
    }
    State& s = Cur();
    if (s.dest == Dest::FontTable) {
      fontName_.push_back(unit);
      return;
    }
    if (s.dest == Dest::BulletText) {
      bulletText_ = true;
      return;
    }
    if (s.dest != Dest::Text) return;
    Paragraph& p = doc_.paragraphs.back();
    // A new run starts only when the format changes: "a{\b b}c" gives three runs, while "{a}b"
    // stays one.
    if (p.runs.empty() || !(p.runs.back().format == s.format)) p.runs.push_back({{}, s.format});
    p.runs.back().text.push_back(unit);
  }

  void EmitText(const std::u16string& text) {
    for (char16_t u : text) Emit(u);
  }

  // Bytes of the current code page wait here so that a two-byte character given as two \'hh
  // escapes is decoded as one.
  void FlushBytes() {
    if (bytes_.empty()) return;
    bool bad = false;
    // The bytes are decoded with the code page noted when they were added, not with the one that
    // holds now.
    const std::u16string text = DecodeCodePage(bytes_, bytesCodePage_, &bad);
    bytes_.clear();
    if (bad) report_.badBytes = true;
    EmitText(text);
  }

  void AddByte(char byte) {
    // Bytes are not queued while a fallback is being skipped, and UnicodeChar() flushes before it
    // starts one. The queue is therefore empty during a skip, and flushing cannot use up the
    // count.
    if (skipFallback_ > 0) {
      --skipFallback_;
      return;
    }
    if (Cur().dest != Dest::Text && Cur().dest != Dest::FontTable && Cur().dest != Dest::BulletText)
      return;
    const int cp = CodePage();
    // One queue holds bytes of one code page, so a change of page decodes the earlier bytes first.
    if (!bytes_.empty() && cp != bytesCodePage_) FlushBytes();
    bytesCodePage_ = cp;
    bytes_.push_back(byte);
  }

  // Each branch moves pos_ forward by at least one, which is what ends the loop in Run(). Both
  // brace branches flush before the group changes, because the waiting bytes belong to the state
  // in force until then.
  void Step() {
    const char c = data_[pos_];
    if (c == '{') {
      ++pos_;
      FlushBytes();
      OpenGroup();
    } else if (c == '}') {
      ++pos_;
      FlushBytes();
      CloseGroup();
    } else if (c == '\\') {
      ++pos_;
      ControlSequence();
    } else if (c == '\r' || c == '\n') {
      // Raw line ends are not text in RTF. They do not flush either, so a two-byte character whose
      // escapes stand on two lines is still decoded as one.
      ++pos_;
    } else {
      ++pos_;
      if (skipDepth_ > 0) return;
      if (static_cast<unsigned char>(c) >= 0x80) {
        AddByte(c);
      } else {
        // Waiting bytes stand before this character in the text, so they go out first.
        FlushBytes();
        if (Cur().dest == Dest::FontTable && c == ';') {
          EndFontEntry();
        } else if (Cur().dest == Dest::ColourTable && c == ';') {
          // An entry without any component is stored as 0, the automatic colour, and colourSet_
          // keeps it apart from black, which is 0xFF000000. \red255\green0\blue0; gives
          // 0xFFFF0000.
          colours_.push_back(colourSet_ ? (0xFF000000u | (red_ << 16) | (green_ << 8) | blue_)
                                        : 0u);
          red_ = green_ = blue_ = 0;
          colourSet_ = false;
        } else if (c == '\t') {
          Emit(u'\t');
        } else {
          Emit(char16_t(static_cast<unsigned char>(c)));
        }
      }
    }
  }

  void OpenGroup() {
    // depth_ counts all open groups, skipDepth_ those opened without a state of their own. Once a
    // group is too deep, every group inside it is counted in both until they close again, so
    // states_ holds depth_ - skipDepth_ + 1 entries.
    ++depth_;
    if (skipDepth_ > 0 || depth_ > kMaxGroupDepth) {
      if (depth_ > kMaxGroupDepth) report_.tooDeep = true;
      ++skipDepth_;
      return;
    }
    // The copy is taken first and then pushed; the new group inherits the format, font and
    // destination of the one around it.
    State next = Cur();
    states_.push_back(next);
    // Tells the next control word that it comes first in its group, which Word() needs for \*.
    groupStart_ = true;
  }

  void CloseGroup() {
    if (depth_ == 0) return;  // a stray brace
    --depth_;
    // Mirrors OpenGroup(): a group without a state must not pop one, or the text after it would
    // get the format of an outer group.
    if (skipDepth_ > 0) {
      --skipDepth_;
      return;
    }
    // The last font entry may lack its ";", so a name still waiting is stored when its group
    // closes.
    if (Cur().dest == Dest::FontTable && !fontName_.empty()) EndFontEntry();
    if (states_.size() > 1) states_.pop_back();
    skipFallback_ = 0;  // a fallback ends with its group
    groupStart_ = false;
  }

  void EndFontEntry() {
    std::u16string name = fontName_;
    while (!name.empty() && (name.back() == u' ' || name.back() == u';')) name.pop_back();
    while (!name.empty() && name.front() == u' ') name.erase(name.begin());
    // A second entry with the same number replaces the first. Name and code page are then cleared
    // so that the next font does not inherit them; the number stays until the next \f.
    fonts_[fontNumber_] = Font{name, fontCodePage_};
    fontName_.clear();
    fontCodePage_ = 0;
  }

  // Reads what follows a backslash: either one symbol, or a word of letters with an optional
  // number and one blank that belongs to it. In "\fs24 Hi" the word is "fs", the number 24, the
  // blank is consumed and "Hi" is text.
  void ControlSequence() {
    if (pos_ >= data_.size()) {
      report_.truncated = true;
      return;
    }
    const char c = data_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < data_.size() && IsLetter(data_[pos_]) && pos_ - start < 32) ++pos_;
    const std::string_view word = data_.substr(start, pos_ - start);
    bool hasNumber = false;
    bool negative = false;
    long long number = 0;
    // A minus counts as a sign only when a digit follows; otherwise it stays in the data as text.
    if (pos_ < data_.size() && data_[pos_] == '-' && pos_ + 1 < data_.size() &&
        IsDigit(data_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < data_.size() && IsDigit(data_[pos_])) {
      // Digits after the tenth are consumed but not added, so the number cannot overflow however
      // long it is.
      if (digits < 10) number = number * 10 + (data_[pos_] - '0');
      ++digits;
      ++pos_;
      hasNumber = true;
    }
    if (negative) number = -number;
    // Only one blank belongs to the word; a second one is text.
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    // The test comes after the scan because pos_ has to pass the word in a skipped group as well.
    if (skipDepth_ > 0) return;
    const int value = int(std::clamp<long long>(number, -2147483647LL, 2147483647LL));
    Word(word, hasNumber, value);
  }

  void ControlSymbol(char c) {
    if (skipDepth_ > 0) {
      if (c == '\'') pos_ = std::min(data_.size(), pos_ + 2);
      return;
    }
    switch (c) {
      case '\'': {
        // Both hex digits must be present before they are read.
        if (pos_ + 2 > data_.size()) {
          report_.truncated = true;
          pos_ = data_.size();
          return;
        }
        const int hi = HexValue(data_[pos_]), lo = HexValue(data_[pos_ + 1]);
        pos_ += 2;
        if (hi < 0 || lo < 0) {
          report_.badBytes = true;
          return;
        }
        // \'d6\'d0 in code page 936 queues 0xD6 and 0xD0, which are later decoded together as
        // U+4E2D.
        AddByte(char(hi * 16 + lo));
        return;
      }
      case '*':
        // Remembered until the next control word. groupStart_ is left alone here, so in "{\*\word"
        // the word still counts as the first of its group.
        ignorable_ = true;
        return;
      case '\\':
      case '{':
      case '}':
        FlushBytes();
        Emit(char16_t(c));
        return;
      case '~':
        FlushBytes();
        Emit(u'\u00A0');
        return;
      case '_':
        FlushBytes();
        Emit(u'\u2011');
        return;
      case '-':
        return;  // optional hyphen
      case '\n':
      case '\r':
        // A backslash before a line end means the same as \par.
        EndParagraph();
        return;
      case '\t':
        FlushBytes();
        Emit(u'\t');
        return;
      default:
        return;
    }
  }

  void SetDestination(Dest d) { Cur().dest = d; }

  // The order of the tests is part of the rules: destinations first, then \bin, then the words of
  // the font and colour tables, then the stop for skipped content, and last the words that change
  // text. A word handled early does not reach the later tests.
  void Word(std::string_view w, bool hasNumber, int n) {
    const bool atStart = groupStart_;
    groupStart_ = false;
    const bool ignorable = ignorable_;
    ignorable_ = false;
    if (w != "u" && w != "uc") FlushBytes();
    State& s = Cur();
    // Destinations.
    if (w == "fonttbl") return SetDestination(Dest::FontTable);
    if (w == "colortbl") {
      red_ = green_ = blue_ = 0;
      colourSet_ = false;
      return SetDestination(Dest::ColourTable);
    }
    if (w == "pntext" || w == "listtext") return SetDestination(Dest::BulletText);
    if (w == "pn") return SetDestination(Dest::Skip);  // its \pnlvlblt is read before the skip
    // A word marked with \* that is not known here makes its whole group be skipped, and the
    // groups inside inherit that.
    if (IsSkippedDestination(w) || (ignorable && atStart && !IsKnownWord(w)))
      return SetDestination(Dest::Skip);
    if (w == "bin") {
      FlushBytes();
      const std::size_t skip = hasNumber && n > 0 ? std::size_t(n) : 0;
      // The n raw bytes after \bin may contain braces and backslashes, so they are jumped over
      // unread, at most to the end of the data.
      pos_ = std::min(data_.size(), pos_ + skip);
      return;
    }
    // \fcharset and \cpg set the same field, so the later one in an entry wins. Words such as \b
    // are ignored here and do not touch the text format.
    if (s.dest == Dest::FontTable) {
      if (w == "f")
        fontNumber_ = n;
      else if (w == "fcharset")
        fontCodePage_ = CodePageOfCharset(n);
      else if (w == "cpg")
        fontCodePage_ = n;
      else if (w == "u")
        UnicodeChar(n);
      return;
    }
    if (s.dest == Dest::ColourTable) {
      if (w == "red")
        red_ = uint32_t(std::clamp(n, 0, 255)), colourSet_ = true;
      else if (w == "green")
        green_ = uint32_t(std::clamp(n, 0, 255)), colourSet_ = true;
      else if (w == "blue")
        blue_ = uint32_t(std::clamp(n, 0, 255)), colourSet_ = true;
      return;
    }
    // This stands before the test for Dest::Skip because \pn has already set that destination when
    // \pnlvlblt arrives.
    if (w == "pnlvlblt") return SetBullet();
    if (s.dest == Dest::Skip) return;
    if (w == "u") return UnicodeChar(n);
    if (w == "uc") {
      // The count is part of the group's state, so the outer value returns when the group closes.
      s.uc = std::clamp(n, 0, 10);
      return;
    }
    if (s.dest == Dest::BulletText) {
      if (w == "tab" || w == "bullet") bulletText_ = true;
      return;
    }
    // Document.
    if (w == "ansicpg") {
      docCodePage_ = n > 0 ? n : 1252;
      return;
    }
    if (w == "deff") {
      // This only stores the number. It serves CodePage() and \plain; the face of the current text
      // does not change.
      defaultFont_ = n;
      return;
    }
    // Paragraphs.
    if (w == "par") return EndParagraph();
    if (w == "pard") {
      // These are the parser's own fields, so a \pard inside a group still holds after its "}".
      align_ = Align::Left;
      bullet_ = false;
      return;
    }
    if (w == "ql") return SetAlign(Align::Left);
    if (w == "qc") return SetAlign(Align::Centre);
    if (w == "qr") return SetAlign(Align::Right);
    if (w == "qj") return SetAlign(Align::Justify);
    if (w == "ls" || w == "ilvl") {
      // Any list number above 0 is shown as a bullet; \ls0 and \ilvl change nothing.
      if (w == "ls" && n > 0) SetBullet();
      return;
    }
    if (w == "line") return Emit(kLineBreak);
    if (w == "tab") return Emit(u'\t');
    if (w == "emdash") return Emit(u'\u2014');
    if (w == "endash") return Emit(u'\u2013');
    if (w == "bullet") return Emit(u'\u2022');
    if (w == "lquote") return Emit(u'\u2018');
    if (w == "rquote") return Emit(u'\u2019');
    if (w == "ldblquote") return Emit(u'\u201C');
    if (w == "rdblquote") return Emit(u'\u201D');
    // Characters.
    const bool on = !hasNumber || n != 0;
    if (w == "plain") {
      s.format = CharFormat{};
      // ApplyFont() reads s.font, so the default font has to be set before the call.
      s.font = defaultFont_;
      ApplyFont();
      return;
    }
    // Sizes are in half points: \fs28 is 14 point, and \fs without a number counts as 24, which is
    // 12 point. Values are held between 0 and 3276.
    if (w == "b")
      s.format.bold = on;
    else if (w == "i")
      s.format.italic = on;
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw")
      s.format.underline = on;
    else if (w == "ulnone")
      s.format.underline = false;
    else if (w == "fs")
      s.format.halfPoints = std::clamp(hasNumber ? n : 24, 0, 3276);
    else if (w == "f") {
      s.font = n;
      // The face is looked up at this moment; a font entry read later does not change text already
      // formatted.
      ApplyFont();
    } else if (w == "cf")
      s.format.colour = ColourAt(n);
    else if (w == "cb" || w == "highlight" || w == "chcbpat")
      s.format.background = ColourAt(n);
  }

  static bool IsKnownWord(std::string_view w) {
    return w == "fonttbl" || w == "colortbl" || w == "pn" || w == "pntext" || w == "listtext";
  }

  void SetAlign(Align a) { align_ = a; }
  void SetBullet() { bullet_ = true; }

  void ApplyFont() {
    State& s = Cur();
    auto it = fonts_.find(s.font);
    // A number that is not in the font table gives an empty face, which means the window's
    // default.
    s.format.face = it != fonts_.end() ? it->second.name : std::u16string();
  }

  uint32_t ColourAt(int index) const {
    // Index 0 and indexes beyond the table both give 0, which is automatic for text and none for
    // the background.
    return index > 0 && std::size_t(index) < colours_.size() ? colours_[std::size_t(index)] : 0u;
  }

  void UnicodeChar(int n) {
    FlushBytes();
    skipFallback_ = 0;
    // RTF writes units above 32767 as negative numbers: -10179 becomes 55357, or 0xD83D. A
    // character outside the basic plane comes as two such words, and its two units are stored one
    // after the other.
    const int unit = n < 0 ? n + 65536 : n;
    if (unit >= 0 && unit <= 0xFFFF)
      Emit(char16_t(unit));
    else
      report_.badBytes = true;
    skipFallback_ = Cur().uc;
    // The fallback of \uN is skipped: plain characters and \'hh escapes each count as one.
  }

  std::string_view data_;
  ReadReport& report_;
  std::size_t pos_ = 0;
  Document doc_;
  std::vector<State> states_;
  int depth_ = 0;
  int skipDepth_ = 0;
  bool groupStart_ = false;
  bool ignorable_ = false;
  int skipFallback_ = 0;
  // bytes_ holds undecoded bytes, and bytesCodePage_ is the page they were added under.
  std::string bytes_;
  int bytesCodePage_ = 1252;
  int docCodePage_ = 1252;
  int defaultFont_ = -1;
  std::map<int, Font> fonts_;
  int fontNumber_ = 0;
  int fontCodePage_ = 0;
  std::u16string fontName_;
  // The position in this table is the index used by \cf, \cb and \highlight, so automatic entries
  // must keep their place.
  std::vector<uint32_t> colours_;
  uint32_t red_ = 0, green_ = 0, blue_ = 0;
  bool colourSet_ = false;
  Align align_ = Align::Left;
  bool bullet_ = false;
  bool bulletText_ = false;
};

// Takes data without an RTF header as UTF-8 text, one paragraph per line and one run in the
// default format for each line with text. An empty line stays as a paragraph without runs, and a
// line end at the very end leaves one more.
Document PlainText(std::string_view data, ReadReport& report) {
  report.notRtf = true;
  Document doc;
  doc.paragraphs.emplace_back();
  bool bad = false;
  const std::u16string text = DecodeCodePage(data, 65001, &bad);
  report.badBytes = bad;
  for (char16_t u : text) {
    // Carriage returns are dropped and the line feed makes the break, so "a\r\nb" gives two
    // paragraphs, not three.
    if (u == u'\r') continue;
    if (u == u'\n') {
      doc.paragraphs.emplace_back();
      continue;
    }
    Paragraph& p = doc.paragraphs.back();
    if (p.runs.empty()) p.runs.emplace_back();
    p.runs.back().text.push_back(u);
  }
  return doc;
}

}  // namespace

Document Parse(std::string_view data, ReadReport* report) {
  ReadReport local;
  // The caller may pass no report. A given one is cleared first, so flags from an earlier call do
  // not remain.
  ReadReport& r = report ? *report : local;
  r = ReadReport{};
  std::size_t start = 0;
  while (start < data.size() &&
         (data[start] == ' ' || data[start] == '\r' || data[start] == '\n' || data[start] == '\t'))
    ++start;
  // Blanks before the header are allowed. If no header follows, the plain text reader gets the
  // data with those blanks still in it; empty data goes this way too and gives one empty
  // paragraph.
  if (data.substr(start, 5) != "{\\rtf") return PlainText(data, r);
  Parser parser(data.substr(start), r);
  return parser.Run();
}

}  // namespace rtf
