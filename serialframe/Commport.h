// The serial port of every device module and both programs, and the settings by which their copies
// differ. Failures are raised as ECommError; the reader thread (Siothrd.h) is its only owner.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "platform/sys/SerialPort.h"

// Who carries the frame; each deliverable's copy differs only by the values of SerialVariantOf.
enum class TSerialDeliverable { Merrin, Corvel, Ambry, Pavik, Brantor, Gnomon, Harkline, Roamer, TovraClient };

struct TSerialVariant {
    const char* StartPortName;   // the port's start values before the reader thread sets its own
    int StartBaud;
    int ReadIntervalMs;          // 0: a read ends only by its total time-out
    bool FlushAfterOpen;
    bool KeepLineModes;          // DTR and RTS follow the wanted modes; else left as the port has them
    bool DropLinesAtClose;       // lines raised while open are cleared before the saved state returns
    int BufferSize;              // bytes of one hand-over
    int PassPauseMs;             // the reader's pause after each pass
    int ThreadBaud;              // the reader thread's start baud rate
    bool WakeUpReturn;           // one carriage return after opening (never to a binary protocol)
    int PollingUnitMs;           // the polling thread's period unit
};

const TSerialVariant& SerialVariantOf(TSerialDeliverable deliverable);

// Codes of ECommError (2, 12 and 13 are not used).
enum TCommErrorCode : uint8_t {
    ceSettings = 1,
    ceStopBits = 3,
    ceParity = 4,
    ceByteSize = 5,
    cePortNameWhileOpen = 6,
    ceNotOpen = 7,
    ceOpen = 8,
    ceWrite = 9,
    ceRead = 10,
    ceClose = 11,
    ceGetState = 14,
    ceSetState = 15,
    ceQueueSizes = 16,
    ceTimeouts = 17,
    ceStatus = 18,
};

class ECommError : public std::exception {
public:
    ECommError(uint8_t code, uint32_t systemError) : Code(code), SystemError(systemError) {}
    const char* what() const noexcept override { return "serial port error"; }
    uint8_t Code;
    uint32_t SystemError;  // errno when the error was made
};

// Parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two;
// DTR and RTS modes 0 (off) or 1 (on while open).
struct TCommSettings {
    int BaudRate = 0;
    uint8_t ByteSize = 0;
    uint8_t Parity = 0;
    uint8_t StopBits = 0;
    uint8_t DtrMode = 0;
    uint8_t RtsMode = 0;
    bool CtsFlow = false;
};

class TCommPort {
public:
    explicit TCommPort(const TSerialVariant& variant = SerialVariantOf(TSerialDeliverable::Ambry));
    ~TCommPort();
    TCommPort(const TCommPort&) = delete;
    TCommPort& operator=(const TCommPort&) = delete;

    void Open();
    void Close();
    bool IsOpen() const { return port_.IsOpen(); }

    void SetPort(const std::string& name);
    const std::string& PortName() const { return name_; }
    void SetBaudRate(int baud);
    void SetByteSize(uint8_t dataBits);
    void SetParity(uint8_t parity);
    void SetStopBits(uint8_t stopBits);
    void SetParameters(const std::string& name, int baud, uint8_t dataBits, uint8_t stopBits, uint8_t parity,
                       bool rtsOn, bool dtrOn);
    void SetCtsFlow();
    void SetHardwareFlow();
    const TCommSettings& Wanted() const { return wanted_; }

    // Every byte goes out or the write fails (9): a write that runs into its time-out is no success.
    void Write(const void* bytes, int count);
    int WriteText(const char* text);
    // Up to count bytes; after a short read a zero byte follows them in the buffer.
    int Read(void* buffer, unsigned count);
    int BytesWaiting();
    // Drops what was received and not read yet (and whatever still waits to go out).
    void PurgeInput();

    // The device the port name leads to: the name cut to nine characters, as the system's device
    // path holds at most the prefix and nine.
    std::string DeviceName() const { return name_.substr(0, 9); }

private:
    void CheckOpen() const;
    [[noreturn]] void Raise(uint8_t code) const;
    void ApplyLines();

    const TSerialVariant& variant_;
    TSerialPort port_;
    std::string name_;
    TCommSettings wanted_;
};
