// The program's name and version as the files it writes name their maker (the ADIF header, the
// Cabrillo log's CREATED-BY line); one place, so that every file names the same version.
#pragma once

inline constexpr const char* kTovraProgramName = "Tovra de Dervo";
inline constexpr const char* kTovraVersion = "1.7.3";
