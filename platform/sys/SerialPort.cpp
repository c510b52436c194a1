// TSerialPort: raw termios with poll()-based time-outs, so that a read or write never blocks longer
// than the frame's time-outs allow and the reader thread can always reach its stop test.
#include "platform/sys/SerialPort.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/sys/PortList.h"

namespace tovra_sys {
bool SetOtherBaudRate(int fd, int rate);
int CurrentBaudRate(int fd);
}  // namespace tovra_sys

namespace {

using Clock = std::chrono::steady_clock;

struct TBaud {
    int rate;
    speed_t code;
};

constexpr TBaud BaudTable[] = {
    {50, B50},         {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},       {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},     {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},   {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000}, {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

bool BaudCode(int rate, speed_t& code) {
    for (const auto& b : BaudTable)
        if (b.rate == rate) {
            code = b.code;
            return true;
        }
    return false;
}

constexpr int MaxBaudRate = 4000000;

// A rate outside the table is set afterwards through termios2; until then the line keeps B38400.
bool IsOtherBaudRate(int rate) {
    speed_t code;
    return rate > 0 && rate <= MaxBaudRate && !BaudCode(rate, code);
}

bool DataBitsFlag(int bits, tcflag_t& flag) {
    switch (bits) {
    case 5: flag = CS5; return true;
    case 6: flag = CS6; return true;
    case 7: flag = CS7; return true;
    case 8: flag = CS8; return true;
    default: return false;
    }
}

bool ParityFlags(char parity, tcflag_t& flags) {
    switch (parity) {
    case 'N': case 'n': flags = 0; return true;
    case 'O': case 'o': flags = PARENB | PARODD; return true;
    case 'E': case 'e': flags = PARENB; return true;
    case 'M': case 'm': flags = PARENB | PARODD | CMSPAR; return true;  // parity bit always 1
    case 'S': case 's': flags = PARENB | CMSPAR; return true;           // parity bit always 0
    default: return false;
    }
}

// One and a half stop bits (15) do not exist in termios and are refused, as the port would.
bool StopBitsFlag(int stopBits, tcflag_t& flag) {
    if (stopBits == 1) { flag = 0; return true; }
    if (stopBits == 2) { flag = CSTOPB; return true; }
    return false;
}

}  // namespace

bool BuildSerialTermios(const termios& base, int baud, int dataBits, char parity, int stopBits, bool ctsFlow,
                        termios& t) {
    speed_t speed = B38400;
    tcflag_t size, par, stop;
    if ((!BaudCode(baud, speed) && !IsOtherBaudRate(baud)) || !DataBitsFlag(dataBits, size) || !ParityFlags(parity, par) ||
        !StopBitsFlag(stopBits, stop))
        return false;
    t = base;
    cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD | size | par | stop | (ctsFlow ? CRTSCTS : 0);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    return true;
}

namespace {

constexpr tcflag_t CheckedFlags = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;

int MsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

TSerialPort::~TSerialPort() { Close(); }

bool TSerialPort::Fail(int code) {
    lastErrno_ = errno;
    lastError_ = code;
    return false;
}

bool TSerialPort::ApplySettings() {
    termios wanted{};
    if (!BuildSerialTermios(saved_, baud_, dataBits_, parity_, stopBits_, ctsFlow_, wanted)) {
        errno = EINVAL;
        return false;
    }
    if (tcsetattr(fd_, TCSANOW, &wanted) != 0) return false;
    const bool other = IsOtherBaudRate(baud_);
    if (other && !tovra_sys::SetOtherBaudRate(fd_, baud_)) return false;
    // tcsetattr succeeds when any part was taken; read back to see that all of it was.
    termios now{};
    if (tcgetattr(fd_, &now) != 0) return false;
    bool speedTaken;
    if (other) {
        // A UART reports the rate it really runs, which may lie a little off the one asked for.
        const int actual = tovra_sys::CurrentBaudRate(fd_);
        speedTaken = actual > 0 && actual >= baud_ - baud_ / 33 && actual <= baud_ + baud_ / 33;
    } else {
        speedTaken = cfgetospeed(&now) == cfgetospeed(&wanted);
    }
    if ((now.c_cflag & CheckedFlags) != (wanted.c_cflag & CheckedFlags) || !speedTaken) {
        errno = EINVAL;
        return false;
    }
    return true;
}

bool TSerialPort::SetLine(int line, bool on) {
    int bits = line;
    return ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

bool TSerialPort::Open(const std::string& comName) {
    if (fd_ >= 0) return true;
    lastError_ = serialOk;
    lastErrno_ = 0;
    portName_ = comName;
    devicePath_ = DevicePathForComPort(comName);
    if (devicePath_.empty()) {
        errno = ENOENT;
        return Fail(serialOpenFailed);
    }
    int fd = open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(serialOpenFailed);
    // TIOCEXCL keeps other programs out, but not a privileged one; the advisory lock also keeps out
    // every other opener that goes through this class, whoever runs it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        close(fd);
        errno = e == EWOULDBLOCK ? EBUSY : e;
        return Fail(serialOpenFailed);
    }
    if (tcgetattr(fd, &saved_) != 0) {
        int e = errno;
        close(fd);
        errno = e;
        return Fail(serialGetStateFailed);
    }
    ioctl(fd, TIOCEXCL);
    fd_ = fd;
    if (!ApplySettings()) {
        int e = errno;
        tcsetattr(fd_, TCSANOW, &saved_);  // a refused state may have been taken in part
        ioctl(fd_, TIOCNXCL);
        close(fd_);
        fd_ = -1;
        errno = e;
        return Fail(serialSetStateFailed);
    }
    // The kernel raises DTR and RTS on open; put them as wanted. Devices without modem lines
    // (pseudo-terminals) simply keep none.
    SetLine(TIOCM_DTR, dtr_);
    SetLine(TIOCM_RTS, rts_);
    return true;
}

bool TSerialPort::Close() {
    if (fd_ < 0) return true;
    bool ok = true;
    Flush();
    if (dropLinesOnClose_) {
        if (dtr_) SetLine(TIOCM_DTR, false);
        if (rts_) SetLine(TIOCM_RTS, false);
    }
    if (tcsetattr(fd_, TCSANOW, &saved_) != 0) ok = Fail(serialSetStateFailed);
    ioctl(fd_, TIOCNXCL);
    // The descriptor is gone after close() whatever it answers, so the port counts as closed.
    if (close(fd_) != 0 && ok) ok = Fail(serialCloseFailed);
    fd_ = -1;
    return ok;
}

bool TSerialPort::Configure(int baud, int dataBits, char parity, int stopBits) {
    const int oldBaud = baud_, oldBits = dataBits_, oldStop = stopBits_;
    const char oldParity = parity_;
    baud_ = baud;
    dataBits_ = dataBits;
    parity_ = parity;
    stopBits_ = stopBits;
    if (fd_ < 0 || ApplySettings()) return true;
    baud_ = oldBaud;
    dataBits_ = oldBits;
    parity_ = oldParity;
    stopBits_ = oldStop;
    Fail(serialSettingsRefused);
    ApplySettings();
    return false;
}

// Stores one setting; while open applies it and, when refused, puts the old value back.
template <class T>
bool TSerialPort::SetOne(T& field, T value, int code) {
    const T old = field;
    field = value;
    if (fd_ < 0 || ApplySettings()) return true;
    field = old;
    Fail(code);
    ApplySettings();
    return false;
}

bool TSerialPort::SetBaudRate(int baud) {
    return SetOne(baud_, baud, serialSettingsRefused);
}

bool TSerialPort::SetDataBits(int dataBits) {
    return SetOne(dataBits_, dataBits, serialDataBitsRefused);
}

bool TSerialPort::SetParity(char parity) {
    return SetOne(parity_, parity, serialParityRefused);
}

bool TSerialPort::SetStopBits(int stopBits) {
    return SetOne(stopBits_, stopBits, serialStopBitsRefused);
}

bool TSerialPort::SetCtsFlow(bool on) {
    return SetOne(ctsFlow_, on, serialSetStateFailed);
}

bool TSerialPort::SetDTR(bool on) {
    dtr_ = on;
    if (fd_ < 0) return true;
    return SetLine(TIOCM_DTR, on) || Fail(serialSetStateFailed);
}

bool TSerialPort::SetRTS(bool on) {
    rts_ = on;
    if (fd_ < 0) return true;
    return SetLine(TIOCM_RTS, on) || Fail(serialSetStateFailed);
}

void TSerialPort::SetTimeouts(int readTotalMs, int writeTotalMs) {
    timeouts_.readTotalConstantMs = readTotalMs < 0 ? 0 : readTotalMs;
    timeouts_.writeTotalConstantMs = writeTotalMs < 0 ? 0 : writeTotalMs;
}

int TSerialPort::Read(void* buffer, int count) {
    if (fd_ < 0) {
        errno = EBADF;
        Fail(serialNotOpen);
        return -1;
    }
    if (!buffer || count <= 0) return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    const long long totalMs =
        static_cast<long long>(timeouts_.readTotalMultiplierMs) * count + timeouts_.readTotalConstantMs;
    const bool limited = totalMs > 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    int got = 0;
    bool promised = false;  // poll() said bytes are there
    for (;;) {
        ssize_t n = read(fd_, out + got, static_cast<size_t>(count - got));
        if (n > 0) {
            got += static_cast<int>(n);
            promised = false;
            if (got == count) return got;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            if (got > 0) return got;
            Fail(serialReadFailed);
            return -1;
        }
        // Nothing now (a raw terminal answers 0 then). When poll() had just said otherwise, the
        // device has gone (a pulled adapter, a closed pseudo-terminal).
        if (promised) {
            if (got > 0) return got;
            errno = EIO;
            Fail(serialReadFailed);
            return -1;
        }
        int wait = limited ? MsLeft(deadline) : -1;
        if (limited && wait == 0) return got;
        const bool interval = got > 0 && timeouts_.readIntervalMs > 0;
        if (interval && (wait < 0 || timeouts_.readIntervalMs < wait)) wait = timeouts_.readIntervalMs;
        pollfd p{fd_, POLLIN, 0};
        int r = poll(&p, 1, wait);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            if (got > 0) return got;
            Fail(serialReadFailed);
            return -1;
        }
        if (r == 0) {
            if (interval || (limited && MsLeft(deadline) == 0)) return got;
            continue;
        }
        if (p.revents & POLLIN) {
            promised = true;
            continue;
        }
        // Hang-up or error without data: report what came, or the failure.
        if (got > 0) return got;
        errno = EIO;
        Fail(serialReadFailed);
        return -1;
    }
}

int TSerialPort::Write(const void* buffer, int count) {
    if (fd_ < 0) {
        errno = EBADF;
        Fail(serialNotOpen);
        return -1;
    }
    if (!buffer || count <= 0) return 0;
    const auto* in = static_cast<const unsigned char*>(buffer);
    const long long totalMs =
        static_cast<long long>(timeouts_.writeTotalMultiplierMs) * count + timeouts_.writeTotalConstantMs;
    const bool limited = totalMs > 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    int done = 0;
    while (done < count) {
        ssize_t n = write(fd_, in + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            if (done > 0) return done;
            Fail(serialWriteFailed);
            return -1;
        }
        int wait = limited ? MsLeft(deadline) : -1;
        if (limited && wait == 0) return done;  // ran into the write time-out: counts as done
        pollfd p{fd_, POLLOUT, 0};
        int r = poll(&p, 1, wait);
        if (r < 0 && errno != EINTR) {
            if (done > 0) return done;
            Fail(serialWriteFailed);
            return -1;
        }
        if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT)) {
            if (done > 0) return done;
            errno = EIO;
            Fail(serialWriteFailed);
            return -1;
        }
    }
    return done;
}

int TSerialPort::BytesWaiting() {
    if (fd_ < 0) {
        errno = EBADF;
        Fail(serialNotOpen);
        return -1;
    }
    int n = 0;
    if (ioctl(fd_, FIONREAD, &n) != 0) {
        Fail(serialStatusFailed);
        return -1;
    }
    return n;
}

void TSerialPort::Flush() {
    if (fd_ < 0) return;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeouts_.writeTotalConstantMs);
    for (;;) {
        int queued = 0;
        if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0) return;
        int left = MsLeft(deadline);
        if (left == 0) return;
        poll(nullptr, 0, left < 2 ? left : 2);
    }
}

void TSerialPort::Purge() {
    if (fd_ >= 0) tcflush(fd_, TCIOFLUSH);
}
