#include "client/core/Screensaver.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusInterface>

namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";

QDBusMessage Call(const QDBusConnection& bus, const char* method, const QList<QVariant>& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message.setArguments(arguments);
  return bus.call(message, QDBus::Block, 2000);
}

}  // namespace

TScreenSaverInhibitor::TScreenSaverInhibitor(std::function<void(const std::string&)> say, QDBusConnection bus)
    : say_(std::move(say)), bus_(std::move(bus)) {}

TScreenSaverInhibitor::~TScreenSaverInhibitor() { Hold(false); }

void TScreenSaverInhibitor::Hold(bool on) {
  if (on == holding_) return;
  if (!on) {
    Call(bus_, "UnInhibit", {QVariant::fromValue(cookie_)});
    holding_ = false;
    cookie_ = 0;
    return;
  }
  const QDBusReply<uint32_t> reply =
      bus_.isConnected() ? QDBusReply<uint32_t>(Call(bus_, "Inhibit", {QString("Tovra"), QString("Contest operation")}))
                         : QDBusReply<uint32_t>(QDBusError(QDBusError::Disconnected, "no session bus"));
  if (!reply.isValid()) {
    if (!toldNoService_ && say_) say_(NoServiceText);
    toldNoService_ = true;
    return;
  }
  cookie_ = reply.value();
  holding_ = true;
}
