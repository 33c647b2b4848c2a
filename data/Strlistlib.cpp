#include "data/Strlistlib.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace {

constexpr char Separator = '=';
constexpr char Escape = '\\';

// Calls onSeparator(position) for each separator of the line, 1-based, until it returns false.
template <typename OnSeparator> void ScanSeparators(const std::string& line, OnSeparator onSeparator) {
    bool escaped = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == Escape) {
            escaped = !escaped;
        } else if (c == Separator) {
            if (escaped)
                escaped = false;
            else if (!onSeparator(static_cast<int>(i) + 1))
                return;
        }
    }
}

} // namespace

int TExtStrList::FindKeyLine(const std::string& key, int start) const {
    if (key.empty())
        return -1;
    for (int i = start < 0 ? 0 : start; i < Count(); ++i) {
        if (Line(i).starts_with(key))
            return i;
    }
    return -1;
}

int TExtStrList::FindExactKeyLine(const std::string& key, int start) const {
    if (key.empty())
        return -1;
    const int separator = static_cast<int>(key.size()) + 1;
    for (int i = start < 0 ? 0 : start; i < Count(); ++i) {
        const std::string& line = Line(i);
        // The byte tests first; the scan then refuses a key ending in an escaping backslash, after
        // which the "=" is text.
        if (line.size() > key.size() && line[key.size()] == Separator && line.starts_with(key) &&
            FieldStart(line, 2) == separator)
            return i;
    }
    return -1;
}

int TExtStrList::CountFields(const std::string& line) {
    int fields = 1;
    ScanSeparators(line, [&](int) {
        ++fields;
        return true;
    });
    return fields;
}

int TExtStrList::FieldStart(const std::string& line, int n) {
    if (n == 1)
        return 0;
    if (n < 1)
        return -1;
    int seen = 0;
    int found = -1;
    ScanSeparators(line, [&](int position) {
        if (++seen < n - 1)
            return true;
        found = position;
        return false;
    });
    return found;
}

std::string TExtStrList::GetField(const std::string& line, int n) {
    if (n == 0) {
        int s = FieldStart(line, 2);
        if (s == -1)
            return {};
        return line.substr(static_cast<size_t>(s));
    }
    int s = FieldStart(line, n);
    if (s == -1)
        return {};
    int e = FieldStart(line, n + 1);
    if (e == -1)
        return n == 1 ? std::string() : line.substr(static_cast<size_t>(s));
    return line.substr(static_cast<size_t>(s), static_cast<size_t>(e - s - 1));
}

std::string TExtStrList::GetLineField(int index, int n) const {
    return GetField(Line(index), n);
}

std::string TExtStrList::GetKeyField(const std::string& key, int n) const {
    int i = FindKeyLine(key, 0);
    return i == -1 ? std::string() : GetLineField(i, n);
}

std::string TExtStrList::GetExactKeyField(const std::string& key, int n) const {
    int i = FindExactKeyLine(key, 0);
    return i == -1 ? std::string() : GetLineField(i, n);
}

int TExtStrList::SetKeyField(const std::string& key, int n, const std::string& value) {
    return SetFieldOfLine(FindKeyLine(key, 0), key, n, value);
}

int TExtStrList::SetExactKeyField(const std::string& key, int n, const std::string& value) {
    return SetFieldOfLine(FindExactKeyLine(key, 0), key, n, value);
}

int TExtStrList::SetFieldOfLine(int index, const std::string& key, int n, const std::string& value) {
    if (n < 2)
        n = 2;
    if (index == -1) {
        Add(key + std::string(static_cast<size_t>(n - 1), Separator) + value);
        return 2;
    }
    const std::string& line = Line(index);
    int fields = CountFields(line);
    std::string result;
    if (fields < n) {
        result = line + std::string(static_cast<size_t>(n - fields), Separator) + value;
    } else {
        // Positions are 1-based, so the text before the separator at s is s - 1 characters long.
        int s = FieldStart(line, n);
        result = line.substr(0, static_cast<size_t>(s - 1)) + Separator + value;
        if (fields > n)
            result += Separator + line.substr(static_cast<size_t>(FieldStart(line, n + 1)));
    }
    Put(index, result);
    return 1;
}

int TExtStrList::SplitAt(const std::string& text, int pos, std::string& left, std::string& right) {
    if (pos < 1 || static_cast<size_t>(pos) > text.size())
        return -1;
    left = text.substr(0, static_cast<size_t>(pos - 1));
    right = text.substr(static_cast<size_t>(pos));
    return 1;
}

int TExtStrList::SplitAtFirst(const std::string& text, char ch, std::string& left, std::string& right) {
    size_t at = text.find(ch);
    if (at == std::string::npos)
        return -1;
    int pos = static_cast<int>(at) + 1;
    SplitAt(text, pos, left, right);
    return pos;
}

std::string TExtStrList::EscapeValue(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        if (c == Escape || c == Separator)
            out += Escape;
        out += c;
    }
    return out;
}

std::string TExtStrList::UnescapeValue(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Decoding by pairs makes every text survive EscapeValue; a lone backslash is plain text.
        if (text[i] == Escape && i + 1 < text.size() && (text[i + 1] == Escape || text[i + 1] == Separator))
            ++i;
        out += text[i];
    }
    return out;
}

std::string PadNumber(const std::string& templateText, int number) {
    std::string digits = std::to_string(number);
    size_t keep = templateText.size() > digits.size() ? templateText.size() - digits.size() : 0;
    return templateText.substr(0, keep) + digits;
}

std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

int DecimalToInt(const std::string& text) {
    std::string_view digits(text);
    // A "+" may lead, as long as a number (not a second sign) follows it.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    return ParseDecimal(digits).value_or(0);
}
