#include "platform/Exceptions.h"

#include <cstring>

EFOpenError EFOpenError::ForFile(const std::string& fileName, const std::string& reason) {
    return EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
}

EFCreateError EFCreateError::ForFile(const std::string& fileName, const std::string& reason) {
    return EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
}

EStringListError EStringListError::OutOfBounds(int index) {
    return EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

std::string SystemErrorText(int errorNumber) {
    std::string text = std::strerror(errorNumber);
    return text.empty() ? "Unknown error " + std::to_string(errorNumber) : text;
}
