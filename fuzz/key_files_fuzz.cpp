// Keyboard files (the key assignment file and its work copy, the command file, the command panel's
// file) through the command layer's readers; a key assignment file written back reads back the same.
#include "client/commands/Keyassignfiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    fuzz::ClearScratch();
    const std::string path = fuzz::InScratch("Keys.dat");
    fuzz::WriteFile(path, data, size);

    std::vector<TKeyAssignLine> lines;
    if (ReadKeyAssignFile(path, lines)) {
        const std::string copy = fuzz::InScratch("Copy.dat");
        std::vector<TKeyAssignLine> again;
        if (!WriteKeyAssignFile(copy, lines) || !ReadKeyAssignFile(copy, again) || again != lines) __builtin_trap();
    }
    FindKeyOfTask(path, "<SEND_CQ>");
    std::vector<TKeyAssignLine> commands;
    ReadCommandLines(path, commands);
    TCommandFile file;
    if (file.Load(path))
        for (const std::string& task : file.TaskNames()) file.Description(task);
    // The key list completed against the same file as its command lines.
    const std::string list = fuzz::InScratch("List.dat");
    fuzz::WriteFile(list, data, size);
    std::vector<std::string> keys;
    BuildKeyListRows(list, path, keys);
    return 0;
}
