#include "platform/Exceptions.h"

#include "platform/FolderAccess.h"

#include <cstring>

namespace {

// The game names its files as "daten\vesh.db2"; the player also needs to know where that is.
std::string WhereItIs(const std::string& fileName) {
    return " (at " + RealPathOf(fileName) + ")";
}

} // namespace

EFOpenError EFOpenError::ForFile(const std::string& fileName, const std::string& reason) {
    return EFOpenError("Cannot open file \"" + fileName + "\". " + reason + WhereItIs(fileName));
}

EFCreateError EFCreateError::ForFile(const std::string& fileName, const std::string& reason) {
    return EFCreateError("Cannot create file \"" + fileName + "\". " + reason + WhereItIs(fileName));
}

EStringListError EStringListError::OutOfBounds(int index) {
    return EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

std::string SystemErrorText(int errorNumber) {
    std::string text = std::strerror(errorNumber);
    return text.empty() ? "Unknown error " + std::to_string(errorNumber) : text;
}
