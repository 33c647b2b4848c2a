/*
 * Builds the message texts of the platform errors. Both file errors fill one template with three
 * parts: the name as the game writes it, the reason handed in by the caller, and the absolute path
 * from RealPathOf.
 */
#include "platform/Exceptions.h"

#include "platform/FolderAccess.h"
#include "platform/Texts.h"

#include <cstring>

// The game names its files as "daten\vesh.db2"; the player also needs to know where that is.
EFOpenError EFOpenError::ForFile(const std::string& fileName, const std::string& reason) {
    return EFOpenError(texts::Fill(texts::Tr("Exceptions", "Cannot open file \"%1\". %2 (at %3)"),
                                   {fileName, reason, RealPathOf(fileName)}));
}

EFCreateError EFCreateError::ForFile(const std::string& fileName, const std::string& reason) {
    return EFCreateError(texts::Fill(texts::Tr("Exceptions", "Cannot create file \"%1\". %2 (at %3)"),
                                     {fileName, reason, RealPathOf(fileName)}));
}

EStringListError EStringListError::OutOfBounds(int index) {
    return EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

std::string SystemErrorText(int errorNumber) {
    std::string text = std::strerror(errorNumber);
    // An empty system text would leave a message without its reason, so the number stands in, as
    // in "Unknown error 200".
    return text.empty()
               ? texts::Fill(texts::Tr("Exceptions", "Unknown error %1"), {std::to_string(errorNumber)})
               : text;
}
