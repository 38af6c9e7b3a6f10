#pragma once
// The operator's guide: HTML pages in the program's resources, one per language, shown in a
// window of their own and opened at the section of the window the operator asked from.
#include <QString>
#include <QWidget>

class QTextBrowser;

class CHelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CHelpWindow(QWidget* owner = nullptr);

  // The guide of a language ("en", "zh"; others read the English one), in the resources.
  static QString GuidePath(const QString& language);
  // Shows the guide in the interface's language at a section ("members", "keys", ...).
  void ShowSection(const QString& section);
  QString Section() const { return section_; }
  QString Language() const { return language_; }
  QTextBrowser* Browser() const { return browser_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QTextBrowser* browser_ = nullptr;
  QString section_;
  QString language_;
};
