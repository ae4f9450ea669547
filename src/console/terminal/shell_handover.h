// The user's shell on the terminal: started on the program's own terminal descriptors,
// waited for, and the terminal taken back from it.
#pragma once

#include <string>

namespace console {

// $SHELL, or /bin/sh when it is unset or empty.
std::string userShell();

// Runs the shell interactively and waits until it ends. A shell that stops itself (bash's
// suspend) is continued at once with the terminal handed to it, as nobody else would.
// Returns 0, or the errno of a shell that could not start.
int runShellOn(const std::string& shell, int inputFd, int outputFd);

// An interactive shell may have left its own process group in the foreground: the program's
// group takes the terminal back.
void takeForeground(int fd);

}  // namespace console
