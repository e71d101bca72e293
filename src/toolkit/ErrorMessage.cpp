/*
 * Builds the error box's message text and its title from plain strings.
 */
#include "toolkit/ErrorMessage.h"

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && text.back() != '.') text += '.';
    return text +
           "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

std::string ErrorBoxTitle(std::string_view applicationTitle, std::string_view executablePath) {
    if (!applicationTitle.empty()) return std::string(applicationTitle);
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is kept;
    // "/opt/clock.bin" gives "clock".
    std::string_view name = executablePath.substr(executablePath.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    return name.empty() ? "Error" : std::string(name);
}
