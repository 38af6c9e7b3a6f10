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
  Tone GetTone() const { return tone_; }

 protected:
  void DrawItemText(QPainter& p) override;

 private:
  Tone tone_ = Tone::Plain;
};
