// A tiny program that starts like the main program does: take the single-instance lock, and when
// another copy holds it, tell that copy to come forward and end with exit code 0.
//   sys_single_instance_probe <folder> <name> [crash]
// With "crash" a first copy dies by SIGKILL while holding the lock (as after a power cut).
#include <csignal>
#include <cstring>

#include "platform/sys/SingleInstance.h"

int main(int argc, char** argv) {
    if (argc < 3) return 64;
    SetSingleInstanceFolderForTests(argv[1]);
    const bool crash = argc > 3 && std::strcmp(argv[3], "crash") == 0;
    TSingleInstance instance;
    if (!instance.Acquire(argv[2], nullptr)) {
        instance.TellFirstToComeForward();
        return crash ? 3 : 0;
    }
    if (crash) raise(SIGKILL);
    return 2;  // the tests start this program only while another copy runs
}
