#pragma once
// The program's own skin tags. Each layer registers the controls it makes; CWinImpComm's builder
// callback asks this table. Tags are compared exactly, except the few that the windows' skins
// have always written in any case ("StackWinHeader", "StackWinItem", "StackWinBody",
// "ListImageCheckElement", "Menu").
#include <QString>
#include <functional>
#include <vector>

class CControlUI;

class CControlFactory {
 public:
  using Creator = std::function<CControlUI*()>;

  static CControlFactory& Instance();

  // Adds or replaces the creator of a tag.
  void Register(const QString& tag, Creator creator);
  void Unregister(const QString& tag);
  bool IsRegistered(const QString& tag) const;
  // A new control for a skin tag, or null (unknown tag, or the creator gave none).
  CControlUI* Create(const QString& tag) const;
  // Is this tag compared without regard to case?
  static bool IsCaseInsensitive(const QString& tag);

 private:
  CControlFactory();
  struct Entry {
    QString tag;
    Creator creator;
  };
  std::vector<Entry> entries_;
};
