// Which zone file the clock reads, on a stand-in root directory. Each
// candidate file holds a different zone, so the offset tells which one was
// read: Berlin 3600, Fixed 10800, Nuuk -10800, Sydney 39600, Late 7200 (on
// 2024-01-15).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ZoneFixtures.h"
#include "time/LocalZone.h"
#include "time/ZoneFileChoice.h"

namespace {

namespace fs = std::filesystem;

// Every expected offset is read at this one instant, when Berlin is on winter time and the five
// fixtures all differ.
constexpr int64_t kWinterInstant = 1705320000;  // 2024-01-15 12:00:00 UTC

// How root/etc/localtime is laid out: absent, a copy of the fat Sydney file, a relative link to a
// file that does not exist, or a relative link to the Berlin copy.
enum class EtcLocaltime { kMissing, kFile, kDanglingLink, kLinkToBerlin };

struct ChoiceCase {
    const char* what;
    std::optional<std::string> etcTimezone;  // nullopt: no /etc/timezone
    EtcLocaltime etcLocaltime;
    bool usrLibLocaltime;  // /usr/lib/zoneinfo/localtime present
    const char* tzdir;     // nullptr: TZDIR unset
    std::string zoneFile;
    // The offset at kWinterInstant; 0 where the chosen file does not exist.
    int32_t offset;
};

// Longer than the 255 bytes of a name that are read, so its row expects the path to end after 255
// x.
const std::string kLongName(300, 'x');

// A name from /etc/timezone is used up to its first line feed, with no other trimming. A missing
// named zone is not replaced by /etc/localtime. An empty name falls to localtime in the zone
// directory even when /etc/localtime exists. An absolute name ignores TZDIR. TZDIR replaces
// /usr/share/zoneinfo, a trailing slash is not doubled, and an empty TZDIR counts as unset.
const ChoiceCase kChoiceCases[] = {
    {"name with line feed", "Europe/Berlin\n", EtcLocaltime::kFile, true, nullptr,
     "/usr/share/zoneinfo/Europe/Berlin", 3600},
    {"name without line feed", "Europe/Berlin", EtcLocaltime::kFile, true, nullptr,
     "/usr/share/zoneinfo/Europe/Berlin", 3600},
    {"only the first line", "Europe/Berlin\nAustralia/Sydney\n", EtcLocaltime::kMissing, false,
     nullptr, "/usr/share/zoneinfo/Europe/Berlin", 3600},
    {"name ending in a carriage return", "Europe/Berlin\r\n", EtcLocaltime::kFile, true, nullptr,
     "/usr/share/zoneinfo/Europe/Berlin\r", 0},
    {"name ending in a blank", "Europe/Berlin \n", EtcLocaltime::kFile, true, nullptr,
     "/usr/share/zoneinfo/Europe/Berlin ", 0},
    {"name of a missing zone: /etc/localtime is not tried", "Atlantis/Nowhere\n",
     EtcLocaltime::kFile, true, nullptr, "/usr/share/zoneinfo/Atlantis/Nowhere", 0},
    {"empty /etc/timezone", "", EtcLocaltime::kFile, true, nullptr, "/usr/share/zoneinfo/localtime",
     -10800},
    {"/etc/timezone with only a line feed", "\n", EtcLocaltime::kFile, true, nullptr,
     "/usr/share/zoneinfo/localtime", -10800},
    {"at most 255 bytes of the name", kLongName, EtcLocaltime::kMissing, false, nullptr,
     "/usr/share/zoneinfo/" + kLongName.substr(0, 255), 0},
    {"absolute name", "/opt/zi/Europe/Berlin\n", EtcLocaltime::kFile, true, "/usr/share",
     "/opt/zi/Europe/Berlin", 10800},
    {"TZDIR", "Europe/Berlin\n", EtcLocaltime::kMissing, false, "/opt/zi", "/opt/zi/Europe/Berlin",
     10800},
    {"TZDIR with a trailing slash", "Europe/Berlin\n", EtcLocaltime::kMissing, false, "/opt/zi/",
     "/opt/zi/Europe/Berlin", 10800},
    {"empty TZDIR", "Europe/Berlin\n", EtcLocaltime::kMissing, false, "",
     "/usr/share/zoneinfo/Europe/Berlin", 3600},
    {"no /etc/timezone: /etc/localtime", std::nullopt, EtcLocaltime::kFile, true, nullptr,
     "/etc/localtime", 39600},
    {"/etc/localtime as a link", std::nullopt, EtcLocaltime::kLinkToBerlin, true, nullptr,
     "/etc/localtime", 3600},
    {"dangling /etc/localtime: /usr/lib/zoneinfo/localtime", std::nullopt,
     EtcLocaltime::kDanglingLink, true, nullptr, "/usr/lib/zoneinfo/localtime", 7200},
    {"neither: localtime in the zone directory", std::nullopt, EtcLocaltime::kMissing, false,
     nullptr, "/usr/share/zoneinfo/localtime", -10800},
    {"neither, with TZDIR", std::nullopt, EtcLocaltime::kMissing, false, "/opt/zi",
     "/opt/zi/localtime", 0},
};

class ZoneFileChoiceTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name and the process id keep the roots of different tests and runs apart; the
        // removal clears what an interrupted run left.
        root_ = fs::temp_directory_path() /
                ("zentrik-zone-root-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A fresh stand-in root laid out for one case.
    std::string MakeRoot(const ChoiceCase& c) {
        // Each case starts from nothing, so a file or link from the previous row cannot change the
        // choice.
        fs::remove_all(root_);
        PlaceZone("slim", "Berlin", "/usr/share/zoneinfo/Europe/Berlin");
        PlaceZone("slim", "Nuuk", "/usr/share/zoneinfo/localtime");
        // The Fixed zone under the Berlin name, so 10800 proves that TZDIR or an absolute name was
        // followed.
        PlaceZone("slim", "Fixed", "/opt/zi/Europe/Berlin");
        if (c.usrLibLocaltime) PlaceZone("fat", "Late", "/usr/lib/zoneinfo/localtime");
        fs::create_directories(root_ / "etc");
        switch (c.etcLocaltime) {
            case EtcLocaltime::kMissing:
                break;
            case EtcLocaltime::kFile:
                PlaceZone("fat", "Sydney", "/etc/localtime");
                break;
            case EtcLocaltime::kDanglingLink:
                fs::create_symlink("../usr/share/zoneinfo/Nowhere", root_ / "etc/localtime");
                break;
            case EtcLocaltime::kLinkToBerlin:
                fs::create_symlink("../usr/share/zoneinfo/Europe/Berlin", root_ / "etc/localtime");
                break;
        }
        if (c.etcTimezone)
            std::ofstream(root_ / "etc/timezone", std::ios::binary) << *c.etcTimezone;
        return root_.string();
    }

  private:
    void PlaceZone(const std::string& form, const std::string& zone, const std::string& path) {
        // The leading slash is dropped because appending an absolute path to a std::filesystem
        // path replaces it, which would write into the real directory.
        const fs::path target = root_ / path.substr(1);
        fs::create_directories(target.parent_path());
        fs::copy_file(ZoneFixturePath(form, zone), target);
    }

    fs::path root_;
};

// TZ names a zone that none of the cases expects: it must change nothing.
TEST_F(ZoneFileChoiceTest, ChoosesTheFileAndReadsItsZone) {
    // TZ unset, a zone name and a POSIX TZ string must all give the same file and offset.
    for (const char* tz : {static_cast<const char*>(nullptr), "Asia/Tokyo", "<+05>-5"}) {
        if (tz == nullptr) {
            unsetenv("TZ");
        } else {
            setenv("TZ", tz, 1);
        }
        for (const ChoiceCase& c : kChoiceCases) {
            SCOPED_TRACE(std::string(c.what) + (tz ? std::string(", TZ=") + tz : ""));
            const std::string root = MakeRoot(c);
            EXPECT_EQ(ChooseZoneFile(root, c.tzdir), c.zoneFile);
            EXPECT_EQ(LoadZoneRules(root, c.tzdir).OffsetAt(kWinterInstant), c.offset);
        }
    }
    // Leaves TZ unset so that later tests do not see the last value.
    unsetenv("TZ");
}

// The real system's zone, through the entry's own call.
TEST(LocalZoneTest, LoadZoneOffsetReadsTheSystemsZone) {
    LoadZoneOffset();
    // An empty root with TZDIR from the environment reads the system's own files, as the call
    // above should have.
    const ZoneRules expected = LoadZoneRules("", getenv("TZDIR"));
    // A winter and a summer instant, so that both offsets are compared where the zone has two.
    for (int64_t instant : {kWinterInstant, int64_t{1721044800}}) {  // and 2024-07-15 12:00 UTC
        EXPECT_EQ(LocalZone().OffsetAt(instant), expected.OffsetAt(instant));
    }
}

}  // namespace
