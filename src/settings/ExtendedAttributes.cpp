#include "settings/ExtendedAttributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace settings {
namespace {

// The names of the file's attributes, or nothing when they cannot be read. A
// file without any costs one call. A file system without extended
// attributes has none.
std::optional<std::vector<std::string>> AttributeNames(int descriptor) {
    std::string list;
    for (;;) {
        const ssize_t size = flistxattr(descriptor, nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return std::vector<std::string>{};
            return std::nullopt;
        }
        list.resize(static_cast<size_t>(size));
        if (size == 0) break;
        const ssize_t length = flistxattr(descriptor, list.data(), list.size());
        if (length >= 0) {
            list.resize(static_cast<size_t>(length));
            break;
        }
        // ERANGE: the list grew since its size was taken; take it again.
        if (errno != ERANGE) return std::nullopt;
    }
    // The names follow one another, each ended by a zero byte.
    std::vector<std::string> names;
    for (size_t begin = 0; begin < list.size();) {
        const size_t end = std::min(list.find('\0', begin), list.size());
        names.emplace_back(list, begin, end - begin);
        begin = end + 1;
    }
    return names;
}

std::optional<std::string> AttributeValue(int descriptor, const std::string& name) {
    std::string value;
    for (;;) {
        const ssize_t size = fgetxattr(descriptor, name.c_str(), nullptr, 0);
        if (size < 0) return std::nullopt;
        value.resize(static_cast<size_t>(size));
        const ssize_t length = fgetxattr(descriptor, name.c_str(), value.data(), value.size());
        if (length >= 0) {
            value.resize(static_cast<size_t>(length));
            return value;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool CopyExtendedAttributes(int original, int replacement) {
    const std::optional<std::vector<std::string>> wanted = AttributeNames(original);
    const std::optional<std::vector<std::string>> present = AttributeNames(replacement);
    if (!wanted || !present) return false;
    for (const std::string& name : *present) {
        if (!Contains(*wanted, name) && fremovexattr(replacement, name.c_str()) != 0) return false;
    }
    for (const std::string& name : *wanted) {
        const std::optional<std::string> value = AttributeValue(original, name);
        if (!value) return false;
        // One the new file already has, as a security label given by the
        // system, is left alone: setting it may need a privilege.
        if (Contains(*present, name) && AttributeValue(replacement, name) == value) continue;
        if (fsetxattr(replacement, name.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace settings
