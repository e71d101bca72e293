// Running part of a test in a forked child: as another user, under a
// resource limit, or as the other process holding a lock.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace settings_test {

inline constexpr uid_t kNobodyUser = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

bool RunningAsRoot();

enum class Identity {
    // The test's own user.
    Same,
    // An unprivileged user, for which permissions hold: nobody when the
    // tests run as root, else the test's own user.
    Unprivileged,
};

// Runs the body in a forked child and returns the text it returned, or a
// description of how the child failed, so the assertions stay in the test.
std::string RunInChild(Identity identity, const std::function<std::string()>& body);

// Runs the body as process 1 of a new process-id namespace, as in a
// container, where no process of this one's namespace can be seen; nothing
// when the system allows no such namespace.
std::optional<std::string> RunAsProcessOne(const std::function<std::string()>& body);

// The id of a process that has ended.
pid_t EndedProcess();

// Runs the command (a program and its arguments) and returns what it wrote
// to its standard output, or a description of how it failed.
std::string RunProgram(const std::vector<std::string>& command);

// "ok" when the operation returns, else the error class and its message.
std::string OutcomeOf(const std::function<void()>& operation);

}  // namespace settings_test
