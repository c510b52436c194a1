// A serial port over termios, opened by its "COMn" name. Failures are answered as values: the call
// returns false (or -1) and LastErrorCode() tells what failed, with the codes the serial frame
// reports (8 = the device did not open, which users take as "port already in use").
#pragma once

#include <atomic>
#include <string>
#include <termios.h>

enum TSerialErrorCode {
    serialOk = 0,
    serialSettingsRefused = 1,   // baud rate or several settings at once
    serialStopBitsRefused = 3,
    serialParityRefused = 4,
    serialDataBitsRefused = 5,
    serialNotOpen = 7,
    serialOpenFailed = 8,        // missing device, no access, or held by another program
    serialWriteFailed = 9,
    serialReadFailed = 10,
    serialCloseFailed = 11,
    serialGetStateFailed = 14,   // not a terminal device
    serialSetStateFailed = 15,   // the device refused the wanted settings
    serialStatusFailed = 18,
};

// Time-outs in the form the serial frame knows them: a read ends after
// readTotalMultiplierMs * count + readTotalConstantMs, or when readIntervalMs (when not 0) passes
// between two bytes; a write ends after writeTotalMultiplierMs * count + writeTotalConstantMs.
// A total of 0 means no total limit.
struct TSerialTimeouts {
    int readIntervalMs = 0;
    int readTotalMultiplierMs = 1;
    int readTotalConstantMs = 250;
    int writeTotalMultiplierMs = 1;
    int writeTotalConstantMs = 250;
};

// The raw-mode terminal state for these settings, built on base; false for settings that do not
// exist (a baud rate outside 1..4000000, data bits outside 5..8, an unknown parity, 1.5 stop bits).
// A rate without a B constant (14400, 56000 ...) gets B38400 here; the port sets it through termios2.
bool BuildSerialTermios(const termios& base, int baud, int dataBits, char parity, int stopBits, bool ctsFlow,
                        termios& out);

class TSerialPort {
public:
    TSerialPort() = default;
    ~TSerialPort();
    TSerialPort(const TSerialPort&) = delete;
    TSerialPort& operator=(const TSerialPort&) = delete;

    // Opens the port: "COM3" through DevicePathForComPort, a path starting with "/" as it stands.
    // The open is exclusive (TIOCEXCL plus an advisory lock, so even a privileged second opener is
    // refused). The wanted settings and lines are applied; the state found is put back by Close.
    // Already open: true, nothing changes.
    bool Open(const std::string& comName);
    // Waits (bounded) for the output to leave, drops DTR/RTS where they were raised (unless
    // SetDropLinesOnClose(false)), puts the saved state back and closes. True when closed cleanly.
    bool Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Settings: stored while closed (never failing; the next Open applies them, and an Open with
    // impossible settings fails with 15); applied at once while open, where a refusal keeps the old
    // values and answers false with the code of the setting.
    // parity: 'N' none, 'O' odd, 'E' even, 'M' mark, 'S' space; stopBits: 1 or 2 (15 = 1.5 refused).
    bool Configure(int baud, int dataBits, char parity, int stopBits);
    bool SetBaudRate(int baud);
    bool SetDataBits(int dataBits);
    bool SetParity(char parity);
    bool SetStopBits(int stopBits);
    // RTS/CTS hardware flow control (off unless asked for).
    bool SetCtsFlow(bool on);
    // Line on while the port is open. False when the open device has no such line (a pseudo-terminal).
    bool SetDTR(bool on);
    bool SetRTS(bool on);
    void SetDropLinesOnClose(bool drop) { dropLinesOnClose_ = drop; }

    void SetTimeouts(int readTotalMs, int writeTotalMs);  // the constant parts; multipliers stay
    void SetTimeouts(const TSerialTimeouts& timeouts) { timeouts_ = timeouts; }
    const TSerialTimeouts& Timeouts() const { return timeouts_; }

    // Reads up to count bytes within the read time-outs; the number read, -1 on failure.
    int Read(void* buffer, int count);
    // Writes count bytes; a write that runs into its time-out answers the bytes written so far.
    // -1 on failure.
    int Write(const void* buffer, int count);
    // Received bytes waiting to be read; -1 on failure.
    int BytesWaiting();
    // Waits (at most the write time-out constant) until the output queue is empty.
    void Flush();
    // Discards what waits in both directions.
    void Purge();

    int Fd() const { return fd_; }
    int LastErrorCode() const { return lastError_.load(); }
    int LastSystemError() const { return lastErrno_.load(); }
    const std::string& PortName() const { return portName_; }
    const std::string& DevicePath() const { return devicePath_; }

    int BaudRate() const { return baud_; }
    int DataBits() const { return dataBits_; }
    char Parity() const { return parity_; }
    int StopBits() const { return stopBits_; }
    bool Dtr() const { return dtr_; }
    bool Rts() const { return rts_; }

private:
    bool Fail(int code);
    bool ApplySettings();  // the wanted settings to the open device; false (errno kept) when refused
    bool SetLine(int line, bool on);
    template <class T>
    bool SetOne(T& field, T value, int code);

    int fd_ = -1;
    std::string portName_;
    std::string devicePath_;
    termios saved_{};
    int baud_ = 9600;
    int dataBits_ = 8;
    char parity_ = 'N';
    int stopBits_ = 1;
    bool ctsFlow_ = false;
    bool dtr_ = false;
    bool rts_ = false;
    bool dropLinesOnClose_ = true;
    TSerialTimeouts timeouts_;
    std::atomic<int> lastError_{serialOk};
    std::atomic<int> lastErrno_{0};
};
