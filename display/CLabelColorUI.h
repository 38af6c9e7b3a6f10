#pragma once
// A label with a colour mark before its text ("LabelColor"): the agenda editors show chosen
// colours with it.
#include "toolkit/CLabelUI.h"

class CLabelColorUI : public CLabelUI {
  Q_OBJECT
 public:
  explicit CLabelColorUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("LabelColorUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;

  void SetMarkColour(const QColor& c);
  QColor MarkColour() const { return markColour_; }
  // -1 = automatic (height: font height + 8, at most the inner height; width: 2/3 of the height).
  void SetMarkSize(int width, int height);
  // The mark's rectangle (frame included) for the current size.
  QRect MarkRect() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QColor markColour_{Qt::black};
  int markWidth_ = -1, markHeight_ = -1;
};
