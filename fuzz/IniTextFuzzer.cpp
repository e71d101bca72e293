// Fuzzes the settings text the way the clock uses it, in memory: the input
// is the file's content, parsed, read, written once and read back, through
// the settings class's own typed reads and writes (SettingsInMemory). The
// file around it is ini_file_fuzzer's part. Besides crashes and sanitizer
// reports it stops on any broken promise of the class:
// - every value text, integer and boolean read equals that of a plain second
//   reading of the same text (IniReference), and no read or write throws;
// - after a write the key reads back the value written, every other key
//   reads what it read before, and the object reads what the new text holds;
// - the new text has the rewrite's form (CheckRewriteForm);
// - a rewrite is a fixed point: reading the new text and making the same
//   write again gives the same bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BrokenInvariant.h"
#include "IniChecks.h"
#include "IniReference.h"
#include "SettingsInMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const IniReference before(input);
    const std::vector<KeyName> names = NamesToRead(before);
    SettingsInMemory settings(input);
    CheckReads(settings, before, names, "after reading");

    const IntegerWrite write = ChooseWrite(input, before);
    Write(settings, write);
    const std::string written = settings.Text();
    CheckRewriteForm(written);
    if (settings.ReadInteger(write.name.section, write.name.key, ~write.value) != write.value) {
        ReportBrokenInvariant("the key written does not read back: " + Describe(write.name));
    }
    const IniReference after(written);
    // Only the key written has a value text that the typed reads have not
    // been checked on before.
    CheckReads(settings, after, names, "after the write", TypedReads::kLeftOut);
    CheckReads(settings, after, {write.name}, "after the write");
    // The object reads what the new text holds, so a key that the two plain
    // readings disagree on is one the write changed.
    for (const KeyName& name : names) {
        if (Matches(name, write.name)) continue;
        if (after.ValueText(name.section, name.key) != before.ValueText(name.section, name.key)) {
            ReportBrokenInvariant("a write of " + Describe(write.name) + " changed " +
                                  Describe(name));
        }
    }

    // After a write the object holds what reading the new text afresh gives,
    // so the same write again must give the same bytes.
    Write(settings, write);
    if (settings.Text() != written) {
        ReportBrokenInvariant("the same write on the rewritten text changed its bytes");
    }
    return 0;
}
