// A small device driver for the device-search tests: connected on a port it asks "ID;" and counts
// the port as its device's once an "ID...;" reply comes back, signalling the host's event. Built as a
// radio driver, as a keyer driver, and as a keyer driver that can not tell whether its keyer answers.
// The radio driver's check waits for the answer as a driver's does; a silent port's wait ends when the
// test signals the event whose descriptor SHELL_STUB_PROBE_END names (once the port took the question).
#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/sys/Event.h"
#include "platform/sys/SerialPort.h"
#include "platform/core/tests/HangBound.h"

#if defined(SHELL_STUB_KEYER) || defined(SHELL_STUB_KEYER_BLIND)
#include "interfaces/KeyerExports.h"
#else
#include "interfaces/RadioExports.h"
#endif

namespace {

struct TStubDevice {
  TSerialPort Port;
  TEvent Stop;
  std::thread Reader;
  std::atomic<bool> Answered{false};
  TEvent AnswerCame;
  int32_t Changed = -1;
};
std::unique_ptr<TStubDevice> device;

void Connect(const char* portName, int32_t event) {
  device = std::make_unique<TStubDevice>();
  device->Changed = event;
  if (portName == nullptr || !device->Port.Open(portName)) return;
  device->Port.Write("ID;", 3);
  TStubDevice* d = device.get();
  d->Reader = std::thread([d] {
    std::string heard;
    for (;;) {
      pollfd fds[2] = {{d->Port.Fd(), POLLIN, 0}, {d->Stop.Fd(), POLLIN, 0}};
      if (poll(fds, 2, -1) <= 0 || fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLNVAL))) return;
      char buffer[64];
      const int waiting = d->Port.BytesWaiting();
      const int n = d->Port.Read(buffer, waiting > 0 && waiting < 64 ? waiting : 64);
      if (n <= 0) continue;
      heard.append(buffer, static_cast<size_t>(n));
      const size_t id = heard.find("ID");
      if (id != std::string::npos && heard.find(';', id) != std::string::npos) {
        d->Answered = true;
        d->AnswerCame.Signal();
        SignalEventFd(d->Changed);
        return;
      }
    }
  });
}

void Disconnect() {
  if (!device) return;
  device->Stop.Signal();
  if (device->Reader.joinable()) device->Reader.join();
  device->Port.Close();
  device.reset();
}

}  // namespace

void VERSIONNO(int16_t* major, int16_t* minor) {
  *major = 1;
  *minor = 0;
}

#if defined(SHELL_STUB_KEYER) || defined(SHELL_STUB_KEYER_BLIND)
void CONNECTKEYER(int32_t, char*, int32_t event, char* port) { Connect(port, event); }
void DISCONNECTKEYER(int32_t) { Disconnect(); }
#if defined(SHELL_STUB_KEYER)
void PORTCONNECTSTOKEYER(uint8_t* connected) { *connected = device && device->Answered ? 1 : 0; }
#endif
#else
void CONNECTRADIO(int32_t, char*, int32_t event, char* port) { Connect(port, event); }
void DISCONNECTRADIO(int32_t) { Disconnect(); }
void SETBAUDRATE(int32_t, char* baud) {
  if (device && baud != nullptr) device->Port.SetBaudRate(std::atoi(baud));
}
// As a driver's check asks its radio once and waits for the answer, or for the test's word that the
// port stays silent.
void PORTCONNECTSTORADIO(uint8_t* connected) {
  const char* endFd = std::getenv("SHELL_STUB_PROBE_END");
  if (device && device->Port.IsOpen() && !device->Answered) {
    pollfd fds[2] = {{device->AnswerCame.Fd(), POLLIN, 0}, {endFd != nullptr ? std::atoi(endFd) : -1, POLLIN, 0}};
    if (poll(fds, 2, kHangBoundMs) > 0 && fds[0].revents == 0 && fds[1].revents != 0) WaitEventFd(fds[1].fd, 0);
  }
  *connected = device && device->Answered ? 1 : 0;
}
#endif
