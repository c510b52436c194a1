// Message files (the message template with its "MSG=" and "CMD=" lines, the message definition and
// assignment files, the message panel's file) through the keyer side's readers, the panel then written
// back and read again: what the program writes must read back to the same text.
#include "client/keyer/Messages.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("Messages.msg");
    fuzz::WriteFile(path, data, size);

    TMessageTemplates templates;
    LoadMessageTemplates(templates, path);
    for (const TTovraMessage& message : templates) {
        message.ReplaceCountySymbols("KEN", 30);
        message.ReplaceNextCountySymbol("SUS", 30);
        message.ReplaceGridSymbols("FM29", 30);
    }
    std::string cq, thanks;
    ReadMultiCountyMessages(path, cq, thanks);
    FileUsesGridSymbols(path);

    TMessageAssignments assignments;
    LoadMessageDefinitions(assignments, path);
    LoadMessageAssignments(assignments, path);
    LoadKeyAssignments(assignments, path);
    for (const TMessageAssignment& a : assignments) a.FormatAssignLine();

    TMessagePanel panel;
    if (panel.LoadMessagesAndCommands(path)) {
        const std::string written = panel.MessageFileText();
        const std::string again = fuzz::InScratch("Again.msg");
        fuzz::WriteFile(again, written);
        TMessagePanel reread;
        if (!reread.LoadMessagesAndCommands(again) || reread.MessageFileText() != written) __builtin_trap();
    }
    panel.LoadCommandRows(path);
    return 0;
}
