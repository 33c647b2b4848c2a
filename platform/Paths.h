#pragma once
// The system names files as "daten\vesh.db2", relative to the working folder and regardless of
// case. ResolvePath turns such a name into the real path on this file system.

#include <filesystem>
#include <string_view>

/// Resolves a system path ("\" or "/" separated) against the working folder: each component
/// that exists with exactly that name is taken as it is; otherwise an existing entry whose name
/// matches regardless of the case of A..Z (Folding::Ascii) is taken (the first in byte order when several
/// do); components that do not exist are kept as written. Writing through the result therefore reuses an
/// existing file or folder of any case. An absolute path resolves from the root.
std::filesystem::path ResolvePath(std::string_view systemPath);
