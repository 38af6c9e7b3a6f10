#pragma once
// Debian's Chromium, headless, on one page, driven over its DevTools protocol while the calling
// thread keeps its Qt event loop (and so the program's server) turning. The browser picks its
// own debugging port and writes it into its profile (DevToolsActivePort): no fixed port.
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWebSocket>
#include <functional>
#include <map>

class HeadlessChromium {
 public:
  static constexpr char kPath[] = "/usr/bin/chromium";
  static bool Available();

  // Starts the browser on about:blank; extra: further command-line switches.
  explicit HeadlessChromium(const QStringList& extra = {});
  ~HeadlessChromium();
  HeadlessChromium(const HeadlessChromium&) = delete;
  HeadlessChromium& operator=(const HeadlessChromium&) = delete;

  bool Connected() const { return devtools_.state() == QAbstractSocket::ConnectedState; }
  // Why it is not connected (for the test's message).
  const QString& Problem() const { return problem_; }

  // A protocol command and its result (an empty object after 10 s or on an error).
  QJsonObject Command(const QString& method, const QJsonObject& params = {});
  // Sends a command without waiting for its answer; its id.
  int Post(const QString& method, const QJsonObject& params = {});
  bool Answered(int id) const { return replies_.count(id) != 0; }

  // The window size in CSS pixels (mobile: a phone's touch screen, with its viewport rules).
  void SetSize(int width, int height, bool mobile);
  // Emulated media features, e.g. {"prefers-color-scheme", "dark"}.
  void SetMedia(const std::map<QString, QString>& features);
  // The Accept-Language of the requests from now on (empty: the browser's).
  void SetLanguage(const QString& acceptLanguage);
  bool Navigate(const QString& url);

  QString Evaluate(const QString& expression);
  // Waits (bounded) until the expression gives the text.
  bool WaitUntil(const QString& expression, const QString& value, int timeoutMs = 15000);
  // The centre of the first element matching the selector, in CSS pixels (null: none).
  QPointF CentreOf(const QString& selector);
  // A finger on the point (touch start and end).
  bool Tap(QPointF at);
  bool TapOn(const QString& selector);
  // A key pressed and released on the focused element ("Enter", "Tab", " ").
  void Key(const QString& key);
  QImage Screenshot();

  // Runs the event loop until pred() holds or timeoutMs passed; returns pred().
  static bool Pump(const std::function<bool()>& pred, int timeoutMs);

 private:
  QTemporaryDir profile_;
  QProcess process_;
  QWebSocket devtools_;
  std::map<int, QJsonObject> replies_;
  int nextId_ = 1;
  QString problem_;
};
