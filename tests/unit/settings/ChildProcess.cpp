#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <optional>

#include "runtime/Exceptions.h"

namespace settings_test {
namespace {

bool BecomeUnprivileged() {
    if (!RunningAsRoot()) return true;
    return setgroups(0, nullptr) == 0 && setresgid(kNobodyGroup, kNobodyGroup, kNobodyGroup) == 0 &&
           setresuid(kNobodyUser, kNobodyUser, kNobodyUser) == 0;
}

void WriteAll(int descriptor, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = write(descriptor, text.data() + done, text.size() - done);
        if (count <= 0) return;
        done += static_cast<size_t>(count);
    }
}

std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    ssize_t count;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

}  // namespace

bool RunningAsRoot() {
    return geteuid() == 0;
}

namespace {

struct ChildRun {
    std::string Output;
    // The wait status; none when the child could not be started, and then
    // Output says why.
    std::optional<int> Status;
};

// Forks a child that runs the part, which must end it, and returns what the
// child wrote to the descriptor handed to the part.
ChildRun RunForked(const std::function<void(int output)>& part) {
    int channel[2];
    if (pipe(channel) != 0) return {"pipe failed", std::nullopt};
    const pid_t child = fork();
    if (child < 0) return {"fork failed", std::nullopt};
    if (child == 0) {
        close(channel[0]);
        part(channel[1]);
        _exit(127);
    }
    close(channel[1]);
    ChildRun run{ReadAll(channel[0]), 0};
    close(channel[0]);
    waitpid(child, &*run.Status, 0);
    return run;
}

}  // namespace

std::string RunInChild(Identity identity, const std::function<std::string()>& body) {
    const ChildRun run = RunForked([&](int output) {
        std::string result;
        if (identity == Identity::Unprivileged && !BecomeUnprivileged()) {
            result = "could not drop privileges";
        } else {
            try {
                result = body();
            } catch (const std::exception& error) {
                result = std::string("escaped: ") + error.what();
            }
        }
        WriteAll(output, result);
        // Skips the test framework's exit handlers, which belong to the parent.
        _exit(0);
    });
    if (run.Status && WIFSIGNALED(*run.Status)) {
        return "child killed by signal " + std::to_string(WTERMSIG(*run.Status));
    }
    return run.Output;
}

namespace {

bool WriteFile(const char* path, const std::string& text) {
    const int descriptor = open(path, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool written =
        write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(descriptor);
    return written;
}

// Root may make a process-id namespace as it is; another user first makes
// a user namespace in which its own ids map to themselves, so that the
// files it makes are still its own.
bool EnterNewProcessIdNamespace() {
    if (RunningAsRoot()) return unshare(CLONE_NEWPID) == 0;
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    return unshare(CLONE_NEWUSER | CLONE_NEWPID) == 0 &&
           WriteFile("/proc/self/uid_map", user + " " + user + " 1") &&
           WriteFile("/proc/self/setgroups", "deny") &&
           WriteFile("/proc/self/gid_map", group + " " + group + " 1");
}

}  // namespace

std::optional<std::string> RunAsProcessOne(const std::function<std::string()>& body) {
    // The first child made after unshare is the namespace's process 1.
    const std::string report = RunInChild(Identity::Same, [&] {
        if (!EnterNewProcessIdNamespace()) return std::string("-");
        return "+" + RunInChild(Identity::Same, body);
    });
    if (!report.starts_with('+')) return std::nullopt;
    return report.substr(1);
}

pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::string RunProgram(const std::vector<std::string>& command) {
    const ChildRun run = RunForked([&](int output) {
        dup2(output, STDOUT_FILENO);
        std::vector<char*> arguments;
        for (const std::string& argument : command) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        execvp(arguments.front(), arguments.data());
    });
    if (!run.Status) return run.Output;
    if (!WIFEXITED(*run.Status) || WEXITSTATUS(*run.Status) != 0) {
        return "program failed with status " + std::to_string(*run.Status) + ": " + run.Output;
    }
    return run.Output;
}

std::string OutcomeOf(const std::function<void()>& operation) {
    try {
        operation();
        return "ok";
    } catch (const EFOpenError& error) {
        return "EFOpenError: " + error.message();
    } catch (const EFCreateError& error) {
        return "EFCreateError: " + error.message();
    } catch (const EWriteError& error) {
        return "EWriteError: " + error.message();
    } catch (const std::exception& error) {
        return std::string("unexpected: ") + error.what();
    }
}

}  // namespace settings_test
