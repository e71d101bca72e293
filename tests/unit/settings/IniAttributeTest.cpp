// Extended attributes and ACLs of the settings file: a rewrite keeps them
// exactly, together with the mode whose group bits are an ACL's mask, adds
// none that the directory would give a new file, and rewrites in place when
// the new file cannot be given them. ACLs are set with setfacl.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "SystemCallFaults.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

using Attributes = std::map<std::string, std::string>;

const std::string kOriginal = "[Defaults]\nBrightness=64\nUTC=1\n";
const std::string kRewritten = "[Defaults]\nBrightness=100\nUTC=1\n";

// The bytes that a list or get call gives, its size asked for first.
template <typename Call>
std::string Fetched(Call call) {
    std::string bytes(static_cast<size_t>(std::max<ssize_t>(call(nullptr, 0), 0)), '\0');
    bytes.resize(static_cast<size_t>(std::max<ssize_t>(call(bytes.data(), bytes.size()), 0)));
    return bytes;
}

// Every extended attribute of the file, ACLs included, by name.
Attributes AttributesOf(const std::string& path) {
    const std::string names =
        Fetched([&](char* list, size_t size) { return llistxattr(path.c_str(), list, size); });
    Attributes attributes;
    for (size_t begin = 0; begin < names.size(); begin = names.find('\0', begin) + 1) {
        const std::string name = names.c_str() + begin;
        attributes[name] = Fetched([&](char* value, size_t size) {
            return lgetxattr(path.c_str(), name.c_str(), value, size);
        });
    }
    return attributes;
}

// Thirty small attributes, one of them empty, and one of 2,000 bytes: about
// what one ext4 block holds.
std::vector<std::pair<std::string, std::string>> ManyAttributes() {
    std::vector<std::pair<std::string, std::string>> attributes;
    for (int index = 0; index < 30; ++index) {
        attributes.emplace_back("user.n" + std::to_string(index),
                                std::string(index % 16, 'a' + index % 26));
    }
    attributes.emplace_back("user.large", std::string(2000, 'L'));
    return attributes;
}

struct AttributeCase {
    const char* name;
    mode_t mode;
    std::vector<std::pair<std::string, std::string>> userAttributes;
    // setfacl entries for the file, and for its directory's default ACL,
    // which is set after the file exists; empty for none.
    std::string fileAcl;
    std::string directoryDefaultAcl;
    std::vector<InjectedFault> faults;
    // Whether the file must keep its inode, having been rewritten in place.
    bool inPlace = false;
};

const AttributeCase kCases[] = {
    {"a user attribute", 0644, {{"user.note", "clock in the hall"}}, "", "", {}},
    // The mode's group bits show the mask, rw-, while the group's own entry
    // stays r--.
    {"an access ACL with a named user", 0640, {}, "u:nobody:rw", "", {}},
    {"an ACL and an attribute under a different default ACL",
     0600,
     {{"user.note", "x"}},
     "u:nobody:r,g:nogroup:rw",
     "u:nobody:rwx",
     {}},
    {"no ACL under a directory's default ACL", 0644, {}, "", "u:nobody:rw,g:nogroup:r", {}},
    {"many and large attributes", 0644, ManyAttributes(), "", "", {}},
    {"an attribute refused as not permitted",
     0644,
     {{"user.note", "kept"}},
     "",
     "",
     {{0, "fsetxattr temporary", EPERM}},
     true},
    {"an attribute refused as not supported",
     0640,
     {{"user.note", "kept"}},
     "u:nobody:rw",
     "",
     {{0, "fsetxattr temporary", ENOTSUP}},
     true},
    {"an inherited ACL that cannot be removed",
     0644,
     {},
     "",
     "u:nobody:rw",
     {{0, "fremovexattr temporary", EPERM}},
     true},
};

class IniAttribute : public testing::Test {
  protected:
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");

    void SetUp() override {
        const std::string probe = directory.File("probe");
        PutFile(probe, "");
        if (setxattr(probe.c_str(), "user.probe", "1", 1, 0) != 0) {
            GTEST_SKIP() << "the file system of " << directory.Path()
                         << " takes no user attributes: " << strerror(errno);
        }
        const std::string acl = RunProgram({"setfacl", "-m", "u:nobody:r", probe});
        if (!acl.empty()) {
            GTEST_SKIP() << "no ACLs on the file system of " << directory.Path() << ": " << acl;
        }
        unlink(probe.c_str());
    }

    void Prepare(const AttributeCase& row) {
        PutFile(path, kOriginal, row.mode);
        for (const auto& [name, value] : row.userAttributes) {
            ASSERT_EQ(setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0), 0)
                << name << ": " << strerror(errno);
        }
        if (!row.fileAcl.empty()) {
            ASSERT_EQ(RunProgram({"setfacl", "-m", row.fileAcl, path}), "");
        }
        if (!row.directoryDefaultAcl.empty()) {
            ASSERT_EQ(
                RunProgram({"setfacl", "-d", "-m", row.directoryDefaultAcl, directory.Path()}), "");
        }
    }
};

TEST_F(IniAttribute, RewriteKeepsAttributesAclAndModeExactly) {
    for (const AttributeCase& row : kCases) {
        SCOPED_TRACE(row.name);
        unlink(path.c_str());
        ASSERT_EQ(RunProgram({"setfacl", "-k", directory.Path()}), "");
        Prepare(row);
        const Attributes attributes = AttributesOf(path);
        const struct stat before = StatusOf(path);

        TIniFile settings(path);
        ArmFaults(row.faults);
        const std::string result =
            OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 100); });
        DisarmFaults();

        const struct stat after = StatusOf(path);
        EXPECT_EQ(result, "ok");
        EXPECT_EQ(FileContent(path), kRewritten);
        EXPECT_EQ(AttributesOf(path), attributes);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino == before.st_ino, row.inPlace);
        EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<std::string>{"zentrik.ini"});
    }
}

}  // namespace
}  // namespace settings_test
