// KEY=VALUE settings files (configuration, restart and information files) through TSettingsFile: every
// key the input names is looked up in each of its forms, and every section it opens is asked for.
#include "fuzz/FuzzSupport.h"
#include "platform/core/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool ignoreEmpty : {false, true}) {
        TSettingsFile settings;
        settings.SetIgnoreEmptyValues(ignoreEmpty);
        settings.LoadFromText(fuzz::Text(data, size));
        std::string key, value;
        for (const std::string& line : settings.Lines()) {
            if (!TSettingsFile::SplitLine(line, key, value)) continue;
            if (!settings.Has(key) && !ignoreEmpty) __builtin_trap();
            settings.Get(key);
            settings.GetBool(key);
            settings.GetInt(key, -1);
            settings.GetDouble(key, -1.0);
            settings.GetAll(key);
            if (key.size() > 9 && key.compare(0, 9, "START_OF_") == 0) {
                const std::string name = key.substr(9);
                settings.Section(name);
                settings.HasSection(name);
            }
            settings.EndsWithMarker(line);
        }
    }
    return 0;
}
