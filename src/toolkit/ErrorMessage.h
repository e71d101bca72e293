// The words of the error message box.
#pragma once

#include <string>
#include <string_view>

// The message (with a full stop added when it has none), an empty line and
// the two instructions, lines parted by carriage returns.
std::string ErrorBoxText(std::string_view message);

// The application's title, else the executable's file name cut before its
// last full stop, else "Error".
std::string ErrorBoxTitle(std::string_view applicationTitle, std::string_view executablePath);
