/*
 * Maps skin tags to functions that create the matching controls, so that the factory can build a
 * control from its tag.
 */
#include "app/controls/GenericControls.h"

#include "app/CControlFactory.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListHeaderItemExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "app/controls/CMenuElementUI.h"
#include "app/controls/CMenuUI.h"
#include "app/controls/CMyCheckBoxUI.h"
#include "app/controls/CMyLabelUI.h"
#include "app/controls/CStackWinBodyUI.h"
#include "app/controls/CStackWinHeaderUI.h"
#include "app/controls/CStackWinItemUI.h"
#include "app/controls/CStackWinUI.h"
#include "app/controls/CVerHorLayoutUI.h"

// Registering creates no control: each lambda runs new when it is called and returns a plain
// pointer, so whoever calls it has to take charge of the object. A new generic control needs its
// header included above and a line here.
void RegisterGenericControls(CControlFactory& factory) {
  factory.Register(QStringLiteral("ListEx"), [] { return new CListExUI; });
  factory.Register(QStringLiteral("ListHeaderItemEx"), [] { return new CListHeaderItemExUI; });
  // The tag and the class name differ here: "ListImageCheckElement" creates a
  // CListTextElementExUI, so searching for the tag will not lead to the class.
  factory.Register(QStringLiteral("ListImageCheckElement"),
                   [] { return new CListTextElementExUI; });
  factory.Register(QStringLiteral("StackWin"), [] { return new CStackWinUI; });
  factory.Register(QStringLiteral("StackWinItem"), [] { return new CStackWinItemUI; });
  factory.Register(QStringLiteral("StackWinHeader"), [] { return new CStackWinHeaderUI; });
  factory.Register(QStringLiteral("StackWinBody"), [] { return new CStackWinBodyUI; });
  factory.Register(QStringLiteral("VerHorLayout"), [] { return new CVerHorLayoutUI; });
  factory.Register(QStringLiteral("MyLabel"), [] { return new CMyLabelUI; });
  factory.Register(QStringLiteral("MyCheckBox"), [] { return new CMyCheckBoxUI; });
  factory.Register(QStringLiteral("Menu"), [] { return new CMenuUI; });
  factory.Register(QStringLiteral("MenuElement"), [] { return new CMenuElementUI; });
}
