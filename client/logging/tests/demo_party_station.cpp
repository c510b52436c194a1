// Leaves the demo party's first run in an installation folder (a copy of the build's installation):
// demo_party_station FOLDER QSOS logs QSOS QSOs as an outside station and writes the log view file and
// the restart file there, so that the program started over the folder resumes a log of that size.
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/logging/tests/DemoPartyFirstRun.h"

int main(int argc, char** argv) {
  if (argc != 3 || !std::filesystem::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: demo_party_station FOLDER QSOS  (FOLDER: a copy of the installation)\n");
    return 2;
  }
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  if (std::filesystem::exists(folder + "/TovraClient.rst")) {
    std::fprintf(stderr, "demo_party_station: %s already holds a restart file\n", folder.c_str());
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!LogTheFirstRun(folder, std::atoi(argv[2]))) {
    std::fprintf(stderr, "demo_party_station: the first run failed\n");
    return 1;
  }
  return 0;
}
