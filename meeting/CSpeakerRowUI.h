#pragma once
// A row of the speaking and requesting lists: seat, member and a time. The time sits on a
// tinted pill that turns amber shortly before the speaking limit and red at it; the text adds
// a mark as well, so the warning does not rest on colour alone.
#include "toolkit/CListUI.h"

class CSpeakerRowUI : public CListTextElementUI {
  Q_OBJECT
 public:
  enum class Tone { Plain, Warning, Over };
  static constexpr int kTimeColumn = 2;

  explicit CSpeakerRowUI(QWidget* parent = nullptr) : CListTextElementUI(parent) {}
  QString GetClass() const override { return QStringLiteral("SpeakerRowUI"); }
  void SetTone(Tone tone);
  // The time changes every second: it is repainted, but not announced as a new row name each
  // time (a screen reader reads it with the row whenever it reads the row).
  void SetTimeText(const QString& text);
  Tone GetTone() const { return tone_; }

 protected:
  void DrawItemText(QPainter& p) override;

 private:
  Tone tone_ = Tone::Plain;
};
