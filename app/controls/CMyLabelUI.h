#pragma once
// A label of up to 9 lines. Its text is split at carriage returns and line feeds (a break
// character directly followed by another one counts as one break); the text area is divided
// into (lines + 1) equal bands and line k is drawn single-line in band k, centred in a strip of
// the font's height + 4.
#include "toolkit/CLabelUI.h"

#include <QStringList>

class CMyLabelUI : public CLabelUI {
  Q_OBJECT
 public:
  static constexpr int kMaxLines = 9;
  // The working buffer of one line; a longer line is cut to it.
  static constexpr int kLineBuffer = 4096;

  explicit CMyLabelUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("MyLabelUI"); }
  void* GetInterface(const QString& name) override;
  void SetText(const QString& text) override;

  int GetLineCount() const { return int(Lines().size()); }
  QStringList GetLines() const { return Lines(); }
  // The strip line k is drawn in (label coordinates); empty for k outside the lines.
  QRect GetLineRect(int k) const;
  static QStringList SplitLines(const QString& text);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // The lines of the current text (split again when the text was changed behind SetText).
  const QStringList& Lines() const;

  mutable QStringList lines_;
  mutable QString splitFrom_;
};
