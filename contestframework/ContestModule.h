// The contest-module interface as one C++ object per module: a virtual member for every export of the
// interface table, answering the table's neutral answer until a module (or the module frame) gives its
// own, and the exported C functions that forward to the module's one object.
//
// A module built on this defines its object with TOVRA_CONTEST_MODULE(TMyModule) and lists, in its
// CMake file, the exports it offers (tovra_add_frame_module); the linker exports exactly those.
#pragma once

#include <cstdint>
#include <string_view>

#include "interfaces/ContestTable.h"
#include "interfaces/InterfaceBinding.h"

// Neutral answers of the table that write a fixed-size buffer; on the module side such a buffer is a
// plain char* that holds at least the interface's fixed size, and the neutral texts fit in it.
namespace tovra::interfaces {
inline void PutText(char* buffer, std::string_view text)
{
    PutText(buffer, static_cast<int32_t>(text.size()), text);
}
inline void PutCountyWithoutQsos(char* buffer, const char* county)
{
    PutText(buffer, 20, CountyWithoutQsos(county != nullptr ? county : ""));
}
}  // namespace tovra::interfaces

// The call's arguments of a table row, in declared order (none for a row without parameters).
#define TVF_ARGS(params) TV_MAP(TVF_ARG, TV_COMMA, params)
#define TVF_ARG(kind, name) TV_CAT(TVF_ARG_, kind)(name)
#define TVF_ARG_NONE(n)
#define TVF_ARG_I32(n) n
#define TVF_ARG_I32P(n) n
#define TVF_ARG_I16P(n) n
#define TVF_ARG_U8(n) n
#define TVF_ARG_U8P(n) n
#define TVF_ARG_F32(n) n
#define TVF_ARG_F32P(n) n
#define TVF_ARG_CH(n) n
#define TVF_ARG_EVENT(n) n
#define TVF_ARG_TEXT(n) n
#define TVF_ARG_WTEXT(n) n
#define TVF_ARG_BUF(n) n
#define TVF_ARG_LEN(n) n
#define TVF_ARG_BUF1(n) n
#define TVF_ARG_BUF11(n) n
#define TVF_ARG_BUF13(n) n
#define TVF_ARG_BUF20(n) n
#define TVF_ARG_BUF100(n) n
#define TVF_ARG_BUF200(n) n
#define TVF_ARG_BUF260(n) n
#define TVF_ARG_BUF261(n) n
#define TVF_ARG_LEN100(n) n
#define TVF_ARG_LEN200(n) n

#define TVF_DECLARE_MEMBER(NAME, RESULT, PARAMS, NEUTRAL) virtual RESULT NAME(TV_PARAMS_C(PARAMS)) NEUTRAL

namespace cfw {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
class TContestModule {
public:
    virtual ~TContestModule() = default;

    TOVRA_CONTEST_EXPORTS(TVF_DECLARE_MEMBER)
    TOVRA_CONTEST_MODULE_EXPORTS(TVF_DECLARE_MEMBER)
};
#pragma GCC diagnostic pop

// The module's one object; defined by TOVRA_CONTEST_MODULE in the module.
TContestModule& TheContestModule();

}  // namespace cfw

// Made on the first call of any export, so loading the module does nothing.
#define TOVRA_CONTEST_MODULE(TModuleClass)        \
    ::cfw::TContestModule& ::cfw::TheContestModule() \
    {                                                \
        static TModuleClass module;                  \
        return module;                               \
    }
