#pragma once
// The minutes as worded text, before any file format: a run of blocks (headings, paragraphs,
// label and value lists, tables, the signature block). The PDF and the OpenDocument writer
// both lay out this one model, so the two files always say the same.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct MinutesBlock {
  enum class Kind {
    Title,       // the document's heading
    Heading,     // a part: attendance, proceedings, totals
    Subheading,  // a sign-in item, an agenda item
    Minor,       // a vote, the speeches of an item
    Text,
    Note,        // said in passing: "no speeches were recorded", secret ballots
    Fields,      // label and value pairs
    Table,       // header and rows; the header repeats on every page
    Signatures,  // label and name pairs, each with a line to sign on
  };
  Kind kind = Kind::Text;
  QString text;
  std::vector<std::pair<QString, QString>> fields;  // Fields, Signatures
  QStringList header;                               // Table
  std::vector<QStringList> rows;                    // Table
  std::vector<double> weights;                      // Table: relative column widths (empty: even)
  bool emphasis = false;                            // Text: the verdict line
};

struct MinutesDocument {
  QString title;    // the file's title
  QString running;  // at the foot of every page, beside the page number
  std::vector<MinutesBlock> blocks;

  // Every text in reading order, one per line: what a reader of the document reads.
  QStringList Lines() const;
};
