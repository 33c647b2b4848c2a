#include "data/PictureRef.h"

#include "data/Strlistlib.h"

PictureRef ParsePictureRef(const std::string& reference) {
    PictureRef result;
    if (reference.size() < 3)
        return result;
    size_t separator = reference.find_first_of(":+");
    if (separator == std::string::npos)
        return result;
    result.category = reference.substr(0, separator);
    while (separator != std::string::npos) {
        size_t next = reference.find_first_of(":+", separator + 1);
        size_t end = next == std::string::npos ? reference.size() : next;
        result.numbers.push_back(ParseDecimal(reference.substr(separator + 1, end - separator - 1)));
        separator = next;
    }
    return result;
}
