// TSpotSource, the spot source module's one object: the port and its reader, the cluster lines
// received, the bands of the contest with their spots, the continent lookup and the spot files.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "contestframework/PrefixSources.h"
#include "devices/harkline/ClusterLines.h"
#include "devices/harkline/SpotBands.h"
#include "platform/core/TStringList.h"
#include "serialframe/Siothrd.h"

namespace harkline {

// The lookup key of a call for its continent: W1AW gives W1, DL/W1AW gives DL0, W1AW/VE3 gives VE3,
// W1AW/P gives W1AW; "" for a text without the shape of a call sign.
std::string PrefixKeyOfCall(const std::string& call);

class TSpotSource {
public:
    // "port,baud,data bits,stop bits,parity"; the bands from the BAND= lines of bandFile, the continent
    // lookup from its PREFIXSOURCE= files, and the spots of restartFile.
    TSpotSource(const char* portSettings, const char* bandFile, const char* restartFile);
    ~TSpotSource();
    TSpotSource(const TSpotSource&) = delete;
    TSpotSource& operator=(const TSpotSource&) = delete;

    // The host's event; the reader (re)opened. True when the port opened.
    bool Connect(int32_t event);
    void StopReader();

    // The reader's hand-over (on the main thread).
    void OnBytes(const unsigned char* bytes, int count);

    bool AddSpot(const std::string& record);
    bool AddTimeStampedSpot(const std::string& record, TDateTime time);
    void SetSortMethod(int method);
    void SetFilter(int maxAgeMinutes, int highKHz, int lowKHz, const char* dxContinent, const char* spotterContinent,
                   const char* source, const char* band, const char* mode);
    // The band of that name (any case), nullptr when none.
    const TSpotBand* Band(const char* name) const;
    const std::vector<TSpotBand>& Bands() const { return bands_; }

    std::string LongCsv();
    std::string ShortCsv();
    int ReceivedCount() const { return receivedLines_.Count(); }
    std::string PortInfo() const;

    bool WriteSpotData(const std::string& path) const;
    bool WriteRestartFile() const { return WriteSpotData(restartFile_); }
    // With check, the file must exist and hold spot data (each failure shown); the restart file is read
    // without. Spots older than 90 minutes are left out.
    void LoadSpotData(const std::string& path, bool check);

    int ContinentOfCall(const std::string& call) const;
    bool ContinentLookupUsable() const { return prefixesUsable_; }

    const std::string& PortName() const { return portName_; }
    int BaudRate() const { return baudRate_; }
    uint8_t DataBits() const { return dataBits_; }
    uint8_t StopBits() const { return stopBits_; }
    uint8_t Parity() const { return parity_; }
    bool Connected() const { return connected_; }

    // Exports and the reader's hand-over take it: a host without a main loop hands over on the
    // reader's own thread.
    std::recursive_mutex Lock;

private:
    void LoadBands();
    void OnClusterLine(const std::string& line);
    TSpotBand* BandFor(int64_t hz);
    bool FileSpot(const TSpot& spot, int64_t hz, TDateTime now);
    void TrimReceived();

    std::string portName_ = "COM1";
    int baudRate_ = 57600;
    uint8_t dataBits_ = 8, stopBits_ = 0, parity_ = 0;
    std::string bandFile_, restartFile_;
    int32_t eventHandle_ = -1;
    bool connected_ = false;
    TClusterLineAssembler assembler_;
    TStringList receivedLines_;
    std::vector<TSpotBand> bands_;
    int sortMethod_ = 0;
    cfw::TPrefixModel prefixes_;
    bool prefixesUsable_ = false;
    std::unique_ptr<TSIOThread> reader_;
};

// Some line of the file is a record "SPOT:Remote|Local,call,hertz,CW|LSB|USB,call...".
bool IsSpotDataFile(const std::string& path);

}  // namespace harkline
