// The control API's HTTP side: any bytes sent as a request to the API server on loopback (the
// page routes, the WebSocket path and its upgrade, all parsed by Qt HttpServer as the program
// runs it). The server must survive every input and go on answering.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "api/CApiBackend.h"
#include "api/CApiServer.h"
#include "api/IApiHost.h"

namespace {

// No program behind it: every window is missing, as before the first login.
class NoProgram : public IApiHost {
 public:
  IMainFrame* Frame() override { return nullptr; }
  CMeetControl* MeetWindow() override { return nullptr; }
  CSigninControl* SignInWindow(bool) override { return nullptr; }
  CVoteControl* VoteWindow(bool) override { return nullptr; }
  CAgendarUnitCont* UnitPopupWindow() override { return nullptr; }
  int LinkKind() override { return -1; }
  QString InterfaceText() override { return {}; }
};

quint16 Port() {
  static int argc = 1;
  static char name[] = "fuzz_http";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  static NoProgram* host = new NoProgram;
  static CApiBackend* backend = new CApiBackend(*host);
  static CApiServer* server = new CApiServer(*backend, QString(), QString());
  static quint16 port = server->Listen(QHostAddress::LocalHost, 0);
  (void)app;
  return port;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const quint16 port = Port();
  if (port == 0) std::abort();
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(1000)) std::abort();  // the server stopped accepting
  socket.write(reinterpret_cast<const char*>(data), qint64(size));
  socket.flush();
  QElapsedTimer clock;
  clock.start();
  // The server runs on this thread: let it read, answer or close, for a short while.
  while (clock.elapsed() < 15 && socket.state() == QAbstractSocket::ConnectedState) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    socket.readAll();
  }
  socket.abort();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return 0;
}
