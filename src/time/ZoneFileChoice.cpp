#include "time/ZoneFileChoice.h"

#include <sys/stat.h>

#include <optional>

#include "time/FileHead.h"

namespace {

constexpr size_t kZoneNameBytes = 255;

bool Exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

std::string ZoneName(const std::string& root) {
    // Blanks and carriage returns stay in the name: a zone named with them
    // is not found, and the clock then shows universal time.
    if (const std::optional<std::string> text =
            ReadFileHead(root + "/etc/timezone", kZoneNameBytes)) {
        return text->substr(0, text->find('\n'));
    }
    for (const char* fallback : {"/etc/localtime", "/usr/lib/zoneinfo/localtime"}) {
        if (Exists(root + fallback)) return fallback;
    }
    return {};
}

}  // namespace

std::string ChooseZoneFile(const std::string& root, const char* tzdir) {
    std::string name = ZoneName(root);
    if (name.empty()) name = "localtime";
    if (name.front() == '/') return name;
    std::string directory = tzdir != nullptr && *tzdir != '\0' ? tzdir : "/usr/share/zoneinfo";
    if (directory.back() != '/') directory += '/';
    return directory + name;
}
