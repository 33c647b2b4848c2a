/*
 * Splits a picture spec into a category and the numbers after it, with parts ending at ':' or '+'.
 */
#include "display/PictureSpec.h"

#include <charconv>

namespace {

std::optional<int> ParseDecimal(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // Requires the whole part to be a number: empty, overflowing or "12a" gives nothing.
    if (first == last || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace

PictureSpec ParsePictureSpec(const std::string& spec) {
    PictureSpec result;
    if (spec.size() < 3)
        return result;
    size_t separator = spec.find_first_of(":+");
    if (separator == std::string::npos)
        return result;
    result.category = spec.substr(0, separator);
    while (separator != std::string::npos) {
        size_t next = spec.find_first_of(":+", separator + 1);
        size_t end = next == std::string::npos ? spec.size() : next;
        // An unreadable part still takes a slot, so "A:1+x+3" yields 1, empty, 3.
        result.numbers.push_back(ParseDecimal(spec.substr(separator + 1, end - separator - 1)));
        separator = next;
    }
    return result;
}
