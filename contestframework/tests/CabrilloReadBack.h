// A Cabrillo file read back by an independent reader: Debian's trustedqsl ships one in libtqsllib (a C
// library without a header, so it is opened at run time). Each QSO comes back as its fields by ADIF
// name (CALL, BAND, MODE, QSO_DATE, TIME_ON, FREQ, MYCALL).
#pragma once

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace cabrillo {

using TRecord = std::map<std::string, std::string>;

class TReader {
public:
    // tqslDir: the library's own folder of settings (kept out of the home folder).
    explicit TReader(const std::string& tqslDir)
    {
        setenv("TQSLDIR", tqslDir.c_str(), 1);
        lib_ = dlopen("/usr/lib/trustedqsl/libtqsllib.so", RTLD_NOW | RTLD_LOCAL);
        if (!lib_) return;
        init_ = reinterpret_cast<int (*)()>(dlsym(lib_, "tqsl_init"));
        begin_ = reinterpret_cast<int (*)(void**, const char*)>(dlsym(lib_, "tqsl_beginCabrillo"));
        field_ = reinterpret_cast<int (*)(void*, TField*, int*)>(dlsym(lib_, "tqsl_getCabrilloField"));
        end_ = reinterpret_cast<int (*)(void**)>(dlsym(lib_, "tqsl_endCabrillo"));
    }
    ~TReader()
    {
        if (lib_) dlclose(lib_);
    }
    bool Available() const { return init_ && begin_ && field_ && end_; }

    // The QSO records of a file; false when the reader refuses the file.
    bool Read(const std::string& path, std::vector<TRecord>& records)
    {
        records.clear();
        if (!Available() || init_() != 0) return false;
        void* cab = nullptr;
        if (begin_(&cab, path.c_str()) != 0) return false;
        TRecord record;
        for (;;) {
            TField f{};
            int status = 0;
            if (field_(cab, &f, &status) != 0) {
                end_(&cab);
                return false;
            }
            if (status == kEof) break;
            record[f.name] = f.value;
            if (status == kEndOfRecord) {
                records.push_back(record);
                record.clear();
            }
        }
        end_(&cab);
        return true;
    }

private:
    struct TField {
        char name[65];
        char value[41];
    };
    static constexpr int kEof = 1, kEndOfRecord = 6;
    void* lib_ = nullptr;
    int (*init_)() = nullptr;
    int (*begin_)(void**, const char*) = nullptr;
    int (*field_)(void*, TField*, int*) = nullptr;
    int (*end_)(void**) = nullptr;
};

}  // namespace cabrillo
