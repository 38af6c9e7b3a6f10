#pragma once
// The window base (the role of WindowImplBase): a window built from an XML skin in the skin
// folder, shown as a top-level frame, a popup or a modal dialog. It finds controls by name,
// routes notifications through the per-class notification maps, looks language texts up
// through its skin and the parent resource, and receives private window messages posted from
// any thread, in order, on the user-interface thread.
#include "comm/INotifyTarget.h"
#include "toolkit/CNotifyMap.h"
#include "toolkit/IDialogBuilderCallback.h"
#include "toolkit/IDialogs.h"
#include "toolkit/TNotifyUI.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <map>
#include <memory>

class CSkinResource;
class CControlUI;
class QButtonGroup;
class QEventLoop;

enum class WindowKind { Frame, Popup, Dialog };
enum class SysCommand { Close, Minimize, Maximize, Restore };

class CSkinWindow : public QWidget, public IDialogBuilderCallback, public INotifyTarget {
  Q_OBJECT
 public:
  CSkinWindow();
  ~CSkinWindow() override;

  // --- What a window answers.
  virtual QString GetSkinFolder() const;  // the toolkit's skin folder
  virtual QString GetSkinFile() const { return skinFile_; }
  void SetSkinFile(const QString& file) { skinFile_ = file; }
  virtual QString GetWindowClassName() const { return QStringLiteral("ZelWindow"); }
  CControlUI* CreateControl(const QString& tag) override {
    (void)tag;
    return nullptr;
  }

  // --- Creation. Reads the skin, builds the controls and posts "windowinit". A missing or
  // broken skin is fatal (CToolkit::FailOnSkin) and Create returns false.
  bool Create(QWidget* owner, const QString& title, WindowKind kind = WindowKind::Frame);
  // Builds from skin text instead of a file (tools, tests).
  bool CreateFromXml(const QByteArray& xml, QWidget* owner, const QString& title,
                     WindowKind kind = WindowKind::Frame);
  bool IsCreated() const { return root_ != nullptr; }
  WindowKind Kind() const { return kind_; }

  // The skin resources other windows share (texts, fonts, pictures); set the parent before Create.
  void SetParentResource(std::shared_ptr<const CSkinResource> parent);
  std::shared_ptr<const CSkinResource> GetResource() const { return resource_; }
  // Language text: own skin, then the parent resource, ...; null when none defines the key.
  QString GetText(const QString& key) const;
  // After a language switch (CToolkit::SetLanguage calls it on every window): the skin's texts
  // anew, the labelled controls' names, then OnLanguageChanged.
  void ReapplyTexts();

  CControlUI* GetRoot() const { return root_; }
  // Null when the skin has no control of that name.
  CControlUI* FindControl(const QString& name) const;
  template <class T>
  T* FindControl(const QString& name) const {
    return dynamic_cast<T*>(FindControl(name));
  }
  // Gives a control created in code the skin's defaults for a tag (<Style tag=...>, up the
  // parent chain), e.g. rows of class "ListTextElementEx".
  void ApplyStyle(CControlUI* control, const QString& tag) const;
  // Exclusive option group of this window (created on first use).
  QButtonGroup* GetOptionGroup(const QString& group);

  // Caption band (window coordinates); a press inside it that is not on a button drags.
  QRect GetCaptionRect() const;
  void SetCaptionRect(const QRect& rect) { caption_ = rect; }
  bool IsCaptionPoint(const QPoint& windowPos) const;
  QSize GetInitSize() const { return initSize_; }

  // --- Showing.
  void ShowWindow(bool show = true, bool takeFocus = true);
  // Runs the window modally; returns the code given to Close(). A window already closed
  // returns at once with its code.
  int ShowModal();
  bool IsModalRunning() const { return loop_ != nullptr; }
  // Ends the window: hides it, ends a modal run with code, then OnFinalMessage().
  void Close(int code = IDOK);
  bool IsClosed() const { return closed_; }
  int GetCloseCode() const { return closeCode_; }
  void CenterWindow();
  // Maximised on its screen; the screen's size is set first, since maximising does nothing on an
  // X server without a window manager.
  void ShowMaximizedOnScreen();
  void SetTopmost(bool on);
  bool IsTopmost() const;
  void SendSysCommand(SysCommand cmd) { OnSysCommand(cmd); }
  // Destroys the window for good (shutdown); IsDestroying() is true from the start.
  void Destroy();
  bool IsDestroying() const { return destroying_; }

  // --- Notifications.
  // The entry point for every notification; override to see types before the map.
  virtual void Notify(TNotifyUI& msg);
  // Searches the maps; true when an entry handled it.
  bool DispatchNotify(TNotifyUI& msg);
  static const CNotifyMap& StaticNotifyMap();
  virtual const CNotifyMap& GetNotifyMap() const { return StaticNotifyMap(); }
  // The toolkit's "click": closebtn closes, minbtn/maxbtn/restorebtn send the system commands.
  virtual void OnClick(TNotifyUI& msg);
  // Builds a notification and hands it to Notify (controls use CControlUI::SendNotify).
  void SendNotify(CControlUI* sender, const QString& type, uintptr_t wParam = 0,
                  intptr_t lParam = 0);

  // --- Private window messages.
  // From any thread; delivered in order on the UI thread to HandleCustomMessage. A null target
  // is ignored.
  static void PostMessage(CSkinWindow* target, uint32_t message, uintptr_t wParam, intptr_t lParam);
  void PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
  void post(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    PostMessage(message, wParam, lParam);
  }
  // Synchronous delivery on the UI thread; returns whether the window handled it.
  bool SendMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

  // The window a widget belongs to, or null.
  static CSkinWindow* FromWidget(const QWidget* widget);

 protected:
  // Private messages; true when handled.
  virtual bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
  // System commands (also the window manager's close button, as Close).
  virtual void OnSysCommand(SysCommand cmd);
  // Keys the window sees first; true when handled. Default: Escape closes, Enter does nothing.
  virtual bool ResponseDefaultKeyEvent(int key);
  // After the window ended (Close); windows that delete themselves do it here (deleteLater).
  virtual void OnFinalMessage() {}
  // At the start of Destroy().
  virtual void OnDestroy() {}
  // After a language switch, once the skin's texts are shown anew: what the window wrote
  // from code in the former language.
  virtual void OnLanguageChanged() {}
  // The maximised state changed (after a system command or the window manager).
  virtual void OnMaximizedChanged(bool maximized);
  // Shows maxbtn when not maximised and restorebtn when maximised (unless destroying).
  void UpdateMaxRestoreButtons();

  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool BuildFrom(std::shared_ptr<CSkinResource> res, QWidget* owner, const QString& title,
                 WindowKind kind);
  void ApplyWindowAttributes();
  void UpdateMask();
  Qt::Edges EdgesAt(const QPoint& pos) const;

  QString skinFile_;
  QString titleAttr_, accNameAttr_;  // the Window element's, as written (language keys)
  std::shared_ptr<const CSkinResource> parentResource_;
  std::shared_ptr<CSkinResource> resource_;
  CControlUI* root_ = nullptr;
  WindowKind kind_ = WindowKind::Frame;
  QRect caption_;
  QMargins sizeBox_;
  QSize roundCorner_;
  QSize initSize_;
  std::map<QString, QButtonGroup*> groups_;
  mutable QHash<QString, QPointer<QWidget>> found_;  // name → control, checked on use
  QEventLoop* loop_ = nullptr;
  bool closed_ = false;
  int closeCode_ = 0;
  bool destroying_ = false;
  bool wasMaximized_ = false;
  bool dragging_ = false;
  QPoint dragOffset_;
};
