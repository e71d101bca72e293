// Fuzzes the settings file around the text: the input is the file's content,
// opened from a real file, written once through TIniFile and opened again.
// What the text means is ini_text_fuzzer's part, which runs the same reads
// and write in memory many times faster; this target checks that the file
// carries exactly that text. Besides crashes and sanitizer reports it stops
// when:
// - opening a readable file or writing it throws;
// - the clock's own keys and the key written do not read what a plain
//   reading of the file gives (IniReference), before or after the write;
// - the file after the write does not hold exactly the text the same write
//   makes in memory (SettingsInMemory), or anything but the file is left
//   in its folder;
// - opening the written file and making the same write again changes its
//   bytes.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BrokenInvariant.h"
#include "IniChecks.h"
#include "IniReference.h"
#include "ScratchDirectory.h"
#include "SettingsInMemory.h"
#include "settings/IniFile.h"

namespace {

constexpr std::string_view kFileName = "settings.ini";

// The value texts behind the typed reads, which the class keeps protected.
class InspectableIniFile : public TIniFile {
  public:
    using TIniFile::TIniFile;
    std::string ValueText(std::string_view section, std::string_view key) const {
        return ReadString(section, key, {});
    }
};

std::unique_ptr<InspectableIniFile> Open(const std::string& path) {
    try {
        return std::make_unique<InspectableIniFile>(path);
    } catch (const std::exception& error) {
        ReportBrokenInvariant(std::string("opening a readable file threw: ") + error.what());
    }
}

// A temporary file, say, that the write left beside the settings file.
void CheckNothingElseIn(const ScratchDirectory& scratch) {
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
        if (entry.path().filename() != kFileName) {
            ReportBrokenInvariant("the write left " +
                                  QuotedBytes(entry.path().filename().string()));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchDirectory scratch;
    const std::string path = scratch.PathOf(kFileName);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    scratch.WriteFile(kFileName, input);

    const IniReference before(input);
    const IntegerWrite write = ChooseWrite(input, before);
    std::vector<KeyName> names = FixedNamesToRead();
    names.push_back(write.name);
    const std::unique_ptr<InspectableIniFile> settings = Open(path);
    CheckReads(*settings, before, names, "after opening");

    SettingsInMemory inMemory(input);
    Write(inMemory, write);
    Write(*settings, write);
    const std::string written = scratch.ReadFile(kFileName);
    if (written != inMemory.Text()) {
        ReportBrokenInvariant("the file holds " + QuotedBytes(written) + ", the write made " +
                              QuotedBytes(inMemory.Text()));
    }
    CheckNothingElseIn(scratch);
    const IniReference after(written);
    CheckReads(*settings, after, names, "after the write");

    const std::unique_ptr<InspectableIniFile> reopened = Open(path);
    CheckReads(*reopened, after, names, "after reopening");
    Write(*reopened, write);
    if (scratch.ReadFile(kFileName) != written) {
        ReportBrokenInvariant("the same write on the rewritten file changed its bytes");
    }
    CheckNothingElseIn(scratch);
    return 0;
}
