#include "ChildProcess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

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

std::string RunInChild(Identity identity, const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(channel[0]);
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
        WriteAll(channel[1], result);
        // Skips the test framework's exit handlers, which belong to the parent.
        _exit(0);
    }
    close(channel[1]);
    std::string result = ReadAll(channel[0]);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
    return result;
}

std::string RunProgram(const std::vector<std::string>& command) {
    int channel[2];
    if (pipe(channel) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(channel[0]);
        dup2(channel[1], STDOUT_FILENO);
        std::vector<char*> arguments;
        for (const std::string& argument : command) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        execvp(arguments.front(), arguments.data());
        _exit(127);
    }
    close(channel[1]);
    std::string output = ReadAll(channel[0]);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "program failed with status " + std::to_string(status) + ": " + output;
    }
    return output;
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
