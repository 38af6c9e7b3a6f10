// Writes the rich text of projection items as RTF that word processors read: plain 7-bit output,
// everything beyond ASCII as \uN with a '?' fallback, bullets in the \pn form every reader knows.
#include "rtf/RtfWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace rtf {
namespace {
constexpr char kDefaultFace[] = "Noto Sans";
// The position of Symbol in the list of faces that Write starts with. The bullet code spells out
// the same 1 in \pnf1 and \f1, so all of them must change together.
constexpr int kBulletFont = 1;
constexpr int kBulletIndentTwips = 360;

void AppendText(std::string& out, std::u16string_view text) {
  for (char16_t u : text) {
    switch (u) {
      case u'\\':
        out += "\\\\";
        break;
      case u'{':
        out += "\\{";
        break;
      case u'}':
        out += "\\}";
        break;
      case u'\t':
        out += "\\tab ";
        break;
      case kLineBreak:
        out += "\\line ";
        break;
      case u'\r':
      case u'\n':
        out += "\\line ";
        break;
      default:
        if (u >= 0x20 && u < 0x7F) {
          out.push_back(char(u));
        } else if (u >= 0x20 || u == 0) {
          if (u == 0) break;
          const int n = u > 0x7FFF ? int(u) - 65536 : int(u);
          out += "\\u" + std::to_string(n) + "?";
        }
    }
  }
}

int IndexOf(std::vector<std::u16string>& faces, const std::u16string& face) {
  auto it = std::find(faces.begin(), faces.end(), face);
  if (it != faces.end()) return int(it - faces.begin());
  faces.push_back(face);
  return int(faces.size()) - 1;
}

// Gives the number that \cf and its like use, one more than the position in the list: the first
// colour stored gets 1.
int ColourIndex(std::vector<uint32_t>& colours, uint32_t c) {
  auto it = std::find(colours.begin(), colours.end(), c);
  if (it != colours.end()) return int(it - colours.begin()) + 1;  // entry 0 is "automatic"
  colours.push_back(c);
  return int(colours.size());
}
}  // namespace

// The body is built first, because its runs add to faces and colours as they are met. Only then
// are the tables complete and can go in front of it.
std::string Write(const Document& doc) {
  // Font 0 is the default face, font 1 the bullet symbol; the runs' faces follow.
  std::vector<std::u16string> faces{
      std::u16string(kDefaultFace, kDefaultFace + sizeof(kDefaultFace) - 1), u"Symbol"};
  std::vector<uint32_t> colours;
  std::string body;
  for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
    const Paragraph& p = doc.paragraphs[i];
    body += "\\pard\\plain";
    switch (p.align) {
      case Align::Left:
        body += "\\ql";
        break;
      case Align::Centre:
        body += "\\qc";
        break;
      case Align::Right:
        body += "\\qr";
        break;
      case Align::Justify:
        body += "\\qj";
        break;
    }
    // The left indent is 2 * 360 = 720 twips and the first line goes back by 360, so the bullet
    // stands at 360 and the text at 720.
    if (p.bullet) {
      body += "\\fi-" + std::to_string(kBulletIndentTwips) + "\\li" +
              std::to_string(2 * kBulletIndentTwips) + "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent" +
              std::to_string(kBulletIndentTwips) + "{\\pntxtb\\'b7}}{\\pntext\\f1\\'b7\\tab}";
    } else {
      body += ' ';  // ends the last control word; after a group it would be text
    }
    for (const Run& r : p.runs) {
      const CharFormat& f = r.format;
      body += "{\\f" + std::to_string(f.face.empty() ? 0 : IndexOf(faces, f.face));
      if (f.halfPoints > 0) body += "\\fs" + std::to_string(f.halfPoints);
      if (f.bold) body += "\\b";
      if (f.italic) body += "\\i";
      if (f.underline) body += "\\ul";
      if (f.colour != 0) body += "\\cf" + std::to_string(ColourIndex(colours, f.colour));
      if (f.background != 0) {
        const std::string k = std::to_string(ColourIndex(colours, f.background));
        body += "\\chcbpat" + k + "\\cb" + k + "\\highlight" + k;
      }
      body += ' ';
      AppendText(body, r.text);
      body += '}';
    }
    // Separates paragraphs instead of ending them, so no empty one follows the last.
    if (i + 1 < doc.paragraphs.size()) body += "\\par\n";
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  for (std::size_t f = 0; f < faces.size(); ++f) {
    out += "{\\f" + std::to_string(f) +
           (f == kBulletFont ? "\\ftech\\fcharset2 " : "\\fnil\\fcharset0 ");
    AppendText(out, faces[f]);
    out += ";}";
  }
  // The lone semicolon is entry 0. Without it the numbers from ColourIndex would point one entry
  // too far.
  out += "}\n{\\colortbl;";
  for (uint32_t c : colours) {
    char entry[48];
    std::snprintf(entry, sizeof entry, "\\red%u\\green%u\\blue%u;", (c >> 16) & 0xFFu,
                  (c >> 8) & 0xFFu, c & 0xFFu);
    out += entry;
  }
  out += "}\n";
  out += body;
  out += "}\n";
  return out;
}

}  // namespace rtf
