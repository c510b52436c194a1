// TCommPort on the platform's termios port: the frame's codes and rules (every byte written or a
// failure, the zero byte after a short read, refused settings kept out) over the plain port.
#include "serialframe/Commport.h"

#include <cerrno>
#include <cstring>

namespace {

using D = TSerialDeliverable;

// The values in a row are matched to the fields of TSerialVariant by position, so a field inserted
// there needs its value at the same place in each row.
struct TVariantRow {
    D Deliverable;
    TSerialVariant Variant;
};

// name, start baud, read interval, flush after open, keep line modes, drop lines at close,
// buffer, pass pause, thread baud, wake-up return, polling unit
constexpr TVariantRow VariantTable[] = {
    {D::Merrin, {"", 0, 0, true, true, true, 1024, 100, 57600, true, 1000}},
    {D::Ambry, {"", 0, 0, true, true, true, 1024, 100, 57600, true, 1000}},
    {D::Pavik, {"", 0, 0, true, true, true, 1024, 100, 57600, false, 1000}},
    {D::Corvel, {"", 0, 0, true, true, true, 4096, 100, 57600, false, 1000}},
    {D::Brantor, {"", 0, 15, true, true, false, 1024, 500, 57600, true, 100}},
    {D::Gnomon, {"COM1", 4800, 15, true, true, true, 4096, 100, 4800, true, 1000}},
    {D::Harkline, {"COM1", 9600, 15, false, false, false, 4096, 100, 57600, true, 1000}},
    {D::Roamer, {"COM1", 9600, 15, false, false, false, 4096, 100, 57600, true, 1000}},
    {D::TovraClient, {"COM1", 9600, 15, false, false, false, 4096, 100, 57600, true, 1000}},
};

// Turns the numeric parity into the letter the platform port takes: 2 gives 'E'. Numbers above 4
// give '?' and do not read past the table.
char ParityChar(uint8_t parity) {
    static const char chars[] = {'N', 'O', 'E', 'M', 'S'};
    return parity < sizeof chars ? chars[parity] : '?';
}

// 1.5 stop bits become 15, which the platform port refuses as the device would.
int StopBitsCount(uint8_t stopBits) {
    switch (stopBits) {
    case 0: return 1;
    case 1: return 15;
    case 2: return 2;
    default: return 0;
    }
}

}  // namespace

// Returns a reference into the static table, which stays valid for the whole run. A deliverable
// without a row gets the first one.
const TSerialVariant& SerialVariantOf(TSerialDeliverable deliverable) {
    for (const auto& row : VariantTable)
        if (row.Deliverable == deliverable) return row.Variant;
    return VariantTable[0].Variant;
}

// Only a reference to the variant is kept, so a variant passed in must outlive the port. With a
// start baud of 0, the baud rate and data bits stay 0 until a setter gives them values.
TCommPort::TCommPort(const TSerialVariant& variant) : variant_(variant), name_(variant.StartPortName) {
    if (variant.StartBaud > 0) {
        wanted_.BaudRate = variant.StartBaud;
        wanted_.ByteSize = 8;
    }
}

TCommPort::~TCommPort() {
    // Close can raise, and an exception leaving a destructor would end the program.
    try {
        Close();
    } catch (const ECommError&) {
    }
}

// Takes the system error the port has recorded, or errno when that is 0.
void TCommPort::Raise(uint8_t code) const {
    throw ECommError(code, static_cast<uint32_t>(port_.LastSystemError() ? port_.LastSystemError() : errno));
}

void TCommPort::CheckOpen() const {
    // The system error is 0 because no system call has failed here.
    if (!port_.IsOpen()) throw ECommError(ceNotOpen, 0);
}

// Modem lines that a device lacks (a pseudo-terminal) are no refused setting: the line simply is not there.
void TCommPort::ApplyLines() {
    // Without KeepLineModes both lines are asked up whatever the wanted modes say; with it, a line
    // goes up only for mode 1.
    const bool dtr = variant_.KeepLineModes ? wanted_.DtrMode == 1 : true;
    const bool rts = variant_.KeepLineModes ? wanted_.RtsMode == 1 : true;
    port_.SetDTR(dtr);
    port_.SetRTS(rts);
}

void TCommPort::Open() {
    // An open port is left as it is; its settings are not applied a second time.
    if (port_.IsOpen()) return;
    TSerialTimeouts timeouts;
    timeouts.readIntervalMs = variant_.ReadIntervalMs;
    port_.SetTimeouts(timeouts);
    port_.Configure(wanted_.BaudRate, wanted_.ByteSize, ParityChar(wanted_.Parity), StopBitsCount(wanted_.StopBits));
    port_.SetCtsFlow(wanted_.CtsFlow);
    ApplyLines();
    port_.SetDropLinesOnClose(variant_.DropLinesAtClose);
    if (!port_.Open(DeviceName())) Raise(static_cast<uint8_t>(port_.LastErrorCode()));
    if (variant_.FlushAfterOpen) port_.Flush();
}

void TCommPort::Close() {
    // Closing twice does no harm, which lets the destructor call this after an explicit Close.
    if (!port_.IsOpen()) return;
    if (!port_.Close()) Raise(static_cast<uint8_t>(port_.LastErrorCode()));
}

void TCommPort::SetPort(const std::string& name) {
    // The name takes effect in Open, so changing it on an open port would leave PortName naming
    // another device than the one in use.
    if (port_.IsOpen()) throw ECommError(cePortNameWhileOpen, 0);
    name_ = name;
}

namespace {

// Stores value; when apply refuses it the old value comes back and the answer is false.
template <class T, class Apply>
bool StoreOrKeep(T& field, T value, Apply apply) {
    // The old value must be saved before the new one is stored. If 9600 is refused while 4800 was
    // wanted, the field returns to 4800 and the setter then raises its own code.
    const T old = field;
    field = value;
    if (apply()) return true;
    field = old;
    return false;
}

}  // namespace

void TCommPort::SetBaudRate(int baud) {
    if (!StoreOrKeep(wanted_.BaudRate, baud, [&] { return port_.SetBaudRate(baud); })) Raise(ceSettings);
}

void TCommPort::SetByteSize(uint8_t dataBits) {
    if (!StoreOrKeep(wanted_.ByteSize, dataBits, [&] { return port_.SetDataBits(dataBits); })) Raise(ceByteSize);
}

void TCommPort::SetParity(uint8_t parity) {
    if (!StoreOrKeep(wanted_.Parity, parity, [&] { return port_.SetParity(ParityChar(parity)); })) Raise(ceParity);
}

void TCommPort::SetStopBits(uint8_t stopBits) {
    // Code 1 reaches the port as 15 and is refused, so the caller gets ceStopBits and the earlier
    // value stays.
    if (!StoreOrKeep(wanted_.StopBits, stopBits, [&] { return port_.SetStopBits(StopBitsCount(stopBits)); }))
        Raise(ceStopBits);
}

void TCommPort::SetParameters(const std::string& name, int baud, uint8_t dataBits, uint8_t stopBits, uint8_t parity,
                              bool rtsOn, bool dtrOn) {
    // The copy covers all the wanted settings, so a refusal also brings back the DTR and RTS modes
    // set below.
    const TCommSettings old = wanted_;
    name_ = name;
    wanted_.BaudRate = baud;
    wanted_.ByteSize = dataBits;
    wanted_.StopBits = stopBits;
    wanted_.Parity = parity;
    wanted_.RtsMode = rtsOn ? 1 : 0;
    wanted_.DtrMode = dtrOn ? 1 : 0;
    if (!port_.Configure(baud, dataBits, ParityChar(parity), StopBitsCount(stopBits))) {
        wanted_ = old;
        Raise(ceSettings);
    }
    ApplyLines();
}

void TCommPort::SetCtsFlow() {
    const TCommSettings old = wanted_;
    wanted_.CtsFlow = true;
    if (!port_.SetCtsFlow(true)) {
        wanted_ = old;
        Raise(ceSetState);
    }
}

// Asks for CTS flow control with DTR down and RTS up. The two line modes reach the port through
// ApplyLines, so they count only where the variant has KeepLineModes.
void TCommPort::SetHardwareFlow() {
    const TCommSettings old = wanted_;
    wanted_.CtsFlow = true;
    wanted_.DtrMode = 0;
    wanted_.RtsMode = 1;
    if (!port_.SetCtsFlow(true)) {
        wanted_ = old;
        Raise(ceSetState);
    }
    ApplyLines();
}

void TCommPort::Write(const void* bytes, int count) {
    CheckOpen();
    // An empty request succeeds without a write, but only on an open port, since CheckOpen comes
    // first.
    if (!bytes || count <= 0) return;
    const int written = port_.Write(bytes, count);
    if (written == count) return;
    // A short count is reported as a time-out: 6 bytes out of 10 raise ceWrite with ETIMEDOUT. A
    // negative result carries the port's own system error instead.
    if (written >= 0) errno = ETIMEDOUT;
    throw ECommError(ceWrite, static_cast<uint32_t>(written >= 0 ? ETIMEDOUT : port_.LastSystemError()));
}

// Returns 1 when the text went out and 0 when there was none, not a count of bytes; a failed write
// raises.
int TCommPort::WriteText(const char* text) {
    CheckOpen();
    if (!text || !*text) return 0;
    Write(text, static_cast<int>(std::strlen(text)));
    return 1;
}

int TCommPort::Read(void* buffer, unsigned count) {
    CheckOpen();
    const int got = port_.Read(buffer, static_cast<int>(count));
    if (got < 0) Raise(ceRead);
    // With count 16 and 5 bytes received, the zero goes to buffer[5]. A full read adds none, so a
    // caller that needs ended text must ask for one byte less than the buffer holds.
    if (static_cast<unsigned>(got) < count) static_cast<unsigned char*>(buffer)[got] = 0;
    return got;
}

int TCommPort::BytesWaiting() {
    CheckOpen();
    const int waiting = port_.BytesWaiting();
    // A negative count means the query failed; it is raised, so callers get 0 or more.
    if (waiting < 0) Raise(ceStatus);
    return waiting;
}

void TCommPort::PurgeInput() {
    CheckOpen();
    port_.Purge();
}
