// The program's messages on standard error. They echo text from outside (arguments, file
// names, environment values), so a control character in one is shown as an escape and never
// reaches the terminal: a message cannot move the cursor, retitle the window or ring the bell.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The text with its control characters (C0, DEL and C1) as \e, \n, \r, \t or \xHH, and
// every byte that is no part of a UTF-8 character as \xHH; the rest as it is.
std::string escapeControls(std::string_view text);

// "kaligron: ", the message escaped, and a line end, on standard error.
void complain(std::string_view message);

}  // namespace cli
