/*
 * Launches a browser process, finds the WebSocket of its page and turns each method call into a
 * JSON command on it. The constructor goes through process, port file, target list and socket in
 * that order, and stops with a text in problem_ at the first step that fails. After that, Post
 * numbers and sends a command, the socket's handler files the answer in replies_ under that
 * number, and Command waits for it and takes it out. Waiting goes through Pump, which runs the
 * calling thread's event loop, so a server in the same thread can answer the browser meanwhile.
 * Later failures come back as empty results.
 */
#include "HeadlessChromium.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointF>
#include <unistd.h>

bool HeadlessChromium::Available() { return QFileInfo::exists(QString::fromLatin1(kPath)); }

// The condition is tested before any event is handled, and once more after the time is up. It may
// call Pump itself, as WaitUntil's does through Evaluate; such an inner wait can carry the whole
// beyond timeoutMs.
bool HeadlessChromium::Pump(const std::function<bool()>& pred, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    if (t.elapsed() > timeoutMs) return pred();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

HeadlessChromium::HeadlessChromium(const QStringList& extra) {
  // The temporary profile gives each browser a fresh state and is where its port file is looked
  // for. Chromium checks the Origin of a DevTools WebSocket handshake, and the last switch accepts
  // any.
  QStringList args = {QStringLiteral("--headless"),
                      QStringLiteral("--disable-gpu"),
                      QStringLiteral("--no-first-run"),
                      QStringLiteral("--no-default-browser-check"),
                      QStringLiteral("--disable-background-networking"),
                      QStringLiteral("--disable-component-update"),
                      QStringLiteral("--disable-sync"),
                      QStringLiteral("--disable-extensions"),
                      QStringLiteral("--user-data-dir=") + profile_.path(),
                      QStringLiteral("--window-size=1280,800"),
                      QStringLiteral("--hide-scrollbars"),
                      QStringLiteral("--remote-debugging-port=0"),
                      QStringLiteral("--remote-allow-origins=*")};
  // Chromium refuses to start as root with its sandbox on.
  if (::geteuid() == 0) args << QStringLiteral("--no-sandbox");
  args << extra << QStringLiteral("about:blank");
  // The browser's own log (it has no session bus here and says so at length) stays in the
  // profile; the reason it did not come up is told from it.
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(profile_.filePath(QStringLiteral("chromium.log")));
  process_.start(QString::fromLatin1(kPath), args);
  // "<port>\n/devtools/browser/<id>" once the browser listens.
  const QString portFile = profile_.filePath(QStringLiteral("DevToolsActivePort"));
  int port = 0;
  // A file that is missing or still empty leaves port at 0 and the polling goes on. A browser that
  // has exited ends the wait early instead of using up the 30 seconds.
  Pump(
      [&] {
        QFile f(portFile);
        if (f.open(QIODevice::ReadOnly)) port = f.readLine().trimmed().toInt();
        return port != 0 || process_.state() == QProcess::NotRunning;
      },
      30000);
  if (port == 0) {
    QFile log(profile_.filePath(QStringLiteral("chromium.log")));
    problem_ = QStringLiteral("Chromium wrote no DevToolsActivePort");
    if (log.open(QIODevice::ReadOnly))
      problem_ += QStringLiteral(": ") + QString::fromUtf8(log.readAll().right(600));
    return;
  }
  // The page's own endpoint from the list of targets.
  QNetworkAccessManager net;
  QString pageUrl;
  // The port can be open before the page is listed, so the request is repeated. A failed or
  // unfinished one parses to an empty array and counts as another try.
  Pump(
      [&] {
        QNetworkReply* reply = net.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port))));
        Pump([reply] { return reply->isFinished(); }, 5000);
        for (const QJsonValue& t : QJsonDocument::fromJson(reply->readAll()).array())
          if (t.toObject().value(QStringLiteral("type")).toString() == QLatin1String("page"))
            pageUrl = t.toObject().value(QStringLiteral("webSocketDebuggerUrl")).toString();
        reply->deleteLater();
        return !pageUrl.isEmpty();
      },
      15000);
  if (pageUrl.isEmpty()) {
    problem_ = QStringLiteral("Chromium listed no page");
    return;
  }
  // Connected before open(), so no message is missed. Answers carry the id of their command;
  // protocol events have none and are dropped.
  QObject::connect(&devtools_, &QWebSocket::textMessageReceived, [this](const QString& text) {
    const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
    if (m.contains(QStringLiteral("id"))) replies_[m.value(QStringLiteral("id")).toInt()] = m;
  });
  devtools_.open(QUrl(pageUrl));
  Pump([this] { return Connected(); }, 10000);
  if (!Connected()) problem_ = QStringLiteral("no DevTools connection to the page");
}

HeadlessChromium::~HeadlessChromium() {
  // Closing the socket first keeps the handler from running while the members go: replies_ is
  // destroyed before devtools_.
  devtools_.abort();
  process_.terminate();
  // The browser gets 5 seconds to quit by itself before it is killed. It must be gone before
  // profile_ removes the directory it writes to.
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(5000);
}

// Ids count up from 1 and are not reused, so answers may arrive in any order. The answer to a bare
// Post stays in replies_, which is what Answered looks at.
int HeadlessChromium::Post(const QString& method, const QJsonObject& params) {
  const int id = nextId_++;
  devtools_.sendTextMessage(
      QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("id"), id},
                                                  {QStringLiteral("method"), method},
                                                  {QStringLiteral("params"), params}})
                            .toJson(QJsonDocument::Compact)));
  devtools_.flush();
  return id;
}

// An error answer has no "result" and gives an empty object, but so does a successful command that
// returns nothing; emptiness alone does not prove a failure.
QJsonObject HeadlessChromium::Command(const QString& method, const QJsonObject& params) {
  if (!Connected()) return {};
  const int id = Post(method, params);
  Pump([this, id] { return replies_.count(id) != 0; }, 10000);
  const auto it = replies_.find(id);
  if (it == replies_.end()) return {};
  const QJsonObject result = it->second.value(QStringLiteral("result")).toObject();
  replies_.erase(it);
  return result;
}

void HeadlessChromium::SetSize(int width, int height, bool mobile) {
  Command(QStringLiteral("Emulation.setDeviceMetricsOverride"),
          {{QStringLiteral("width"), width},
           {QStringLiteral("height"), height},
           {QStringLiteral("deviceScaleFactor"), 1},
           {QStringLiteral("mobile"), mobile}});
  // Touch is turned on for both values of mobile.
  Command(QStringLiteral("Emulation.setTouchEmulationEnabled"),
          {{QStringLiteral("enabled"), true}, {QStringLiteral("maxTouchPoints"), 5}});
}

void HeadlessChromium::SetMedia(const std::map<QString, QString>& features) {
  QJsonArray list;
  for (const auto& [name, value] : features)
    list.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
  Command(QStringLiteral("Emulation.setEmulatedMedia"), {{QStringLiteral("features"), list}});
}

void HeadlessChromium::SetLanguage(const QString& acceptLanguage) {
  // The override command requires a user agent, so the current one is read and handed back
  // unchanged; only the language differs.
  const QString agent = Evaluate(QStringLiteral("navigator.userAgent"));
  Command(QStringLiteral("Network.enable"));
  Command(
      QStringLiteral("Network.setUserAgentOverride"),
      {{QStringLiteral("userAgent"), agent}, {QStringLiteral("acceptLanguage"), acceptLanguage}});
}

// A failed load, such as a refused connection, still answers with a frameId but adds errorText,
// hence both tests. True means the navigation was accepted, not that the page has finished
// loading.
bool HeadlessChromium::Navigate(const QString& url) {
  const QJsonObject r = Command(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}});
  return r.contains(QStringLiteral("frameId")) && !r.contains(QStringLiteral("errorText"));
}

// Command has already removed the outer "result"; the one read here is the protocol's description
// of the value. 3 gives "3" and true gives "true", while null, undefined, objects and a thrown
// Error give empty text. Promises are not awaited.
QString HeadlessChromium::Evaluate(const QString& expression) {
  const QJsonObject r = Command(
      QStringLiteral("Runtime.evaluate"),
      {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}});
  return r.value(QStringLiteral("result"))
      .toObject()
      .value(QStringLiteral("value"))
      .toVariant()
      .toString();
}

bool HeadlessChromium::WaitUntil(const QString& expression, const QString& value, int timeoutMs) {
  return Pump([&] { return Evaluate(expression) == value; }, timeoutMs);
}

// The page is scrolled first because touch points count from the visible area's corner. A left of
// 10 and a width of 370 give x = 195.
QPointF HeadlessChromium::CentreOf(const QString& selector) {
  const QStringList v =
      Evaluate(QStringLiteral("(() => { const e = document.querySelector(%1); if (!e) return '';"
                              " e.scrollIntoView({block: 'center', inline: 'center'});"
                              " const r = e.getBoundingClientRect();"
                              " return (r.left + r.width / 2) + ',' + (r.top + r.height / 2); })()")
                   .arg(QString::fromUtf8(
                            QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact))
                            .mid(1)
                            .chopped(1)))
          .split(QLatin1Char(','));
  if (v.size() != 2) return {};
  return {v[0].toDouble(), v[1].toDouble()};
}

// The empty point list in touchEnd says that no finger is left on the screen. The result only
// tells that the connection still stands, not that the page reacted.
bool HeadlessChromium::Tap(QPointF at) {
  const QJsonArray point{QJsonObject{{QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()}}};
  Command(QStringLiteral("Input.dispatchTouchEvent"),
          {{QStringLiteral("type"), QStringLiteral("touchStart")},
           {QStringLiteral("touchPoints"), point}});
  Command(QStringLiteral("Input.dispatchTouchEvent"),
          {{QStringLiteral("type"), QStringLiteral("touchEnd")},
           {QStringLiteral("touchPoints"), QJsonArray()}});
  return Connected();
}

bool HeadlessChromium::TapOn(const QString& selector) {
  const QPointF at = CentreOf(selector);
  // A hidden element has an all-zero rectangle, so its centre is (0, 0) and it counts as not
  // found.
  if (at.isNull()) return false;
  return Tap(at);
}

void HeadlessChromium::Key(const QString& key) {
  struct Code {
    const char* key;
    const char* code;
    int keyCode;
    const char* text;
  };
  // Only these four keys are known; any other name sends nothing. The last column is the character
  // the press types, empty for Tab and Escape.
  static const Code codes[] = {{"Enter", "Enter", 13, "\r"},
                               {"Tab", "Tab", 9, ""},
                               {" ", "Space", 32, " "},
                               {"Escape", "Escape", 27, ""}};
  for (const Code& c : codes) {
    if (key != QLatin1String(c.key)) continue;
    QJsonObject down{{QStringLiteral("type"), QStringLiteral("keyDown")},
                     {QStringLiteral("key"), QString::fromLatin1(c.key)},
                     {QStringLiteral("code"), QString::fromLatin1(c.code)},
                     {QStringLiteral("windowsVirtualKeyCode"), c.keyCode}};
    if (*c.text) down.insert(QStringLiteral("text"), QString::fromLatin1(c.text));
    Command(QStringLiteral("Input.dispatchKeyEvent"), down);
    // The release repeats the press but drops the text, which belongs to the key going down.
    QJsonObject up = down;
    up[QStringLiteral("type")] = QStringLiteral("keyUp");
    up.remove(QStringLiteral("text"));
    Command(QStringLiteral("Input.dispatchKeyEvent"), up);
  }
}

// The picture arrives as base64 PNG. Without an answer the data is empty and the image is null,
// which callers can test with isNull().
QImage HeadlessChromium::Screenshot() {
  const QJsonObject r = Command(QStringLiteral("Page.captureScreenshot"),
                                {{QStringLiteral("format"), QStringLiteral("png")}});
  return QImage::fromData(
      QByteArray::fromBase64(r.value(QStringLiteral("data")).toString().toLatin1()), "PNG");
}
