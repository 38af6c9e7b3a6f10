#pragma once
// Turns a parsed skin into controls: the program's builder callback first, then the toolkit's
// own tags (compared without regard to case); unknown tags are skipped with their children.
// A control's own attributes are applied after its children were created.
#include <QString>

class CControlUI;
class CSkinResource;
class CSkinWindow;
struct CSkinNode;
class IDialogBuilderCallback;

class CSkinBuilder {
 public:
  CSkinBuilder(const CSkinResource& resource, IDialogBuilderCallback* callback,
               CSkinWindow* window);
  // The content control of the skin's Window element (null when it has none).
  CControlUI* BuildRoot();
  // One element and its children.
  CControlUI* Build(const CSkinNode& node);
  // The toolkit's own control for a tag, or null.
  static CControlUI* CreateBuiltin(const QString& tag);
  // Applies a tag's Style defaults and then the element's attributes to a control.
  void ApplyAttributes(CControlUI* control, const CSkinNode& node);
  // Applies the Style defaults of a class name to a control created in code.
  static void ApplyStyle(CControlUI* control, const CSkinResource& resource, const QString& tag);

 private:
  const CSkinResource& res_;
  IDialogBuilderCallback* callback_;
  CSkinWindow* window_;
};
