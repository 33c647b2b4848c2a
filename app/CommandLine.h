// The command line: the program takes no arguments but the two that every program on the system
// answers, and these never open a window.

#pragma once

#include <optional>
#include <ostream>

/// Answers "--help" (usage on `out`) and "--version" (the version on `out`) with status 0 and any
/// other argument with the usage on `err` and status 2; without arguments returns nullopt, and the
/// game starts. Makes no Qt object, so it works where there is no display.
std::optional<int> HandleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);
