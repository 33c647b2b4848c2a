#include "data/PictureRef.h"

#include <charconv>

namespace {

std::optional<int> ParseDecimal(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace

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
