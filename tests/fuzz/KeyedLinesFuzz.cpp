// The text file form and the keyed-line operations on arbitrary text: no byte but the line ends
// is lost, a UTF-8 file comes out as Windows-1252, every line's fields put back together give the
// line, escaping survives decoding, and SetKeyField and SetExactKeyField change exactly the field
// they were asked to change.

#include "FuzzSupport.h"

#include "data/Strlistlib.h"
#include "platform/TextFile.h"
#include "platform/Win1252.h"
#include "support/Utf8.h"

#include <string>
#include <vector>

namespace {

// The fields 1 .. CountFields joined by separators rebuild the line, and field 0 is fields 2 on.
void CheckFieldsRebuildTheLine(const std::string& line) {
    const int count = TExtStrList::CountFields(line);
    FUZZ_CHECK(count >= 1 && count <= static_cast<int>(line.size()) + 1);
    int previous = 0;
    for (int n = 2; n <= count; ++n) {
        const int start = TExtStrList::FieldStart(line, n);
        FUZZ_CHECK(start > previous && start <= static_cast<int>(line.size()) && line[start - 1] == '=');
        previous = start;
    }
    FUZZ_CHECK(TExtStrList::FieldStart(line, count + 1) == -1);
    FUZZ_CHECK(TExtStrList::GetField(line, count + 1).empty());
    if (count == 1) {
        FUZZ_CHECK(TExtStrList::GetField(line, 0).empty() && TExtStrList::GetField(line, 1).empty());
        return;
    }
    std::string rebuilt = TExtStrList::GetField(line, 1);
    std::string afterKey;
    for (int n = 2; n <= count; ++n) {
        rebuilt += "=" + TExtStrList::GetField(line, n);
        afterKey += (n > 2 ? "=" : "") + TExtStrList::GetField(line, n);
    }
    FUZZ_CHECK(rebuilt == line);
    FUZZ_CHECK(TExtStrList::GetField(line, 0) == afterKey);
}

void CheckEscaping(const std::string& text) {
    const std::string escaped = TExtStrList::EscapeValue(text);
    FUZZ_CHECK(TExtStrList::UnescapeValue(escaped) == text);
    // An escaped text is one field, whatever it holds, and leaves the escape state off.
    FUZZ_CHECK(TExtStrList::CountFields(escaped) == 1);
    FUZZ_CHECK(!fuzz::EndsEscaped(escaped));
    // Decoding never grows a text.
    FUZZ_CHECK(TExtStrList::UnescapeValue(text).size() <= text.size());
}

void CheckSplits(const std::string& text, int position, char ch) {
    std::string left = "unchanged";
    std::string right = "unchanged";
    const int result = TExtStrList::SplitAt(text, position, left, right);
    if (position < 1 || position > static_cast<int>(text.size())) {
        FUZZ_CHECK(result == -1 && left == "unchanged" && right == "unchanged");
    } else {
        FUZZ_CHECK(result == 1 && left + text[static_cast<size_t>(position - 1)] + right == text);
    }
    const int at = TExtStrList::SplitAtFirst(text, ch, left, right);
    if (at == -1) {
        FUZZ_CHECK(text.find(ch) == std::string::npos);
    } else {
        FUZZ_CHECK(at == static_cast<int>(text.find(ch)) + 1 && left + ch + right == text);
    }
}

void CheckFindKeyLine(const TExtStrList& list, const std::string& key, int start) {
    const int found = list.FindKeyLine(key, start);
    if (key.empty()) {
        FUZZ_CHECK(found == -1);
        return;
    }
    const int first = start < 0 ? 0 : start;
    FUZZ_CHECK(found == -1 || (found >= first && found < list.Count() && list.Line(found).starts_with(key)));
    const int end = found == -1 ? list.Count() : found;
    for (int i = first; i < end; ++i)
        FUZZ_CHECK(!list.Line(i).starts_with(key));
    FUZZ_CHECK(list.GetKeyField(key, 0) ==
               (list.FindKeyLine(key, 0) == -1 ? "" : list.GetLineField(list.FindKeyLine(key, 0), 0)));
}

// The first line at or after `start` whose text before its first separator is exactly `key`.
void CheckFindExactKeyLine(const TExtStrList& list, const std::string& key, int start) {
    const int found = list.FindExactKeyLine(key, start);
    auto hasKey = [&](const std::string& line) {
        const int separator = TExtStrList::FieldStart(line, 2);
        return separator != -1 && line.substr(0, static_cast<size_t>(separator - 1)) == key;
    };
    if (key.empty()) {
        FUZZ_CHECK(found == -1);
        return;
    }
    const int first = start < 0 ? 0 : start;
    FUZZ_CHECK(found == -1 || (found >= first && found < list.Count() && hasKey(list.Line(found))));
    const int end = found == -1 ? list.Count() : found;
    for (int i = first; i < end; ++i)
        FUZZ_CHECK(!hasKey(list.Line(i)));
    const int fromTop = list.FindExactKeyLine(key, 0);
    FUZZ_CHECK(list.GetExactKeyField(key, 0) == (fromTop == -1 ? "" : list.GetLineField(fromTop, 0)));
}

// SetKeyField (or SetExactKeyField) with an escaped value: exactly the one line changes (or one
// is appended), the value becomes field n, and the fields around it stay.
void CheckSetKeyField(TExtStrList& list, const std::string& key, int n, const std::string& text, bool exact) {
    const std::string value = TExtStrList::EscapeValue(text);
    const std::vector<std::string> before = [&] {
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i)
            lines.push_back(list.Line(i));
        return lines;
    }();
    const int index = exact ? list.FindExactKeyLine(key, 0) : list.FindKeyLine(key, 0);
    const int field = n < 2 ? 2 : n;
    const int result = exact ? list.SetExactKeyField(key, n, value) : list.SetKeyField(key, n, value);
    // A plain key keeps its line: the changed or appended line is the one the lookup finds next.
    const int changed = index == -1 ? list.Count() - 1 : index;
    FUZZ_CHECK((exact ? list.FindExactKeyLine(key, 0) : list.FindKeyLine(key, 0)) == changed);
    if (index == -1) {
        FUZZ_CHECK(result == 2 && list.Count() == static_cast<int>(before.size()) + 1);
        FUZZ_CHECK(list.Line(list.Count() - 1) ==
                   key + std::string(static_cast<size_t>(field - 1), '=') + value);
        return;
    }
    FUZZ_CHECK(result == 1 && list.Count() == static_cast<int>(before.size()));
    for (int i = 0; i < list.Count(); ++i) {
        if (i != index)
            FUZZ_CHECK(list.Line(i) == before[static_cast<size_t>(i)]);
    }
    const std::string& old = before[static_cast<size_t>(index)];
    const std::string& now = list.Line(index);
    const int oldCount = TExtStrList::CountFields(old);
    FUZZ_CHECK(now.starts_with(key));
    // A line whose text ends inside an escape takes the first added separator as text: the
    // file form allows no better.
    if (oldCount < field && fuzz::EndsEscaped(old))
        return;
    FUZZ_CHECK(TExtStrList::GetField(now, field) == value);
    FUZZ_CHECK(TExtStrList::CountFields(now) == (oldCount > field ? oldCount : field));
    // A line without separator has an empty field 1 only until a separator follows its text.
    for (int k = 1; k < field && k <= oldCount; ++k)
        FUZZ_CHECK(TExtStrList::GetField(now, k) == (oldCount == 1 ? old : TExtStrList::GetField(old, k)));
    for (int k = field + 1; k <= oldCount; ++k)
        FUZZ_CHECK(TExtStrList::GetField(now, k) == TExtStrList::GetField(old, k));
}

// Windows-1252 text written as UTF-8 reads back byte for byte, and decoding never grows a text.
void CheckUtf8(const std::string& text) {
    for (char c : text)
        FUZZ_CHECK(UnicodeToWin1252(Win1252ToUnicode(static_cast<unsigned char>(c))) ==
                   static_cast<unsigned char>(c));
    const std::string utf8 = testing_support::Win1252AsUtf8(text);
    FUZZ_CHECK(Utf8ToWin1252(utf8) == text);
    FUZZ_CHECK(DecodeTextFile("\xEF\xBB\xBF" + utf8) == text);
    const std::string decoded = Utf8ToWin1252(text);
    FUZZ_CHECK(decoded.size() <= text.size());
    // ASCII passes through, line ends included, so a file's lines stay where they were.
    FUZZ_CHECK(SplitTextLines(decoded).size() == SplitTextLines(text).size());
}

void CheckNumbers(int number, const std::string& templateText, const std::string& text) {
    const std::string digits = std::to_string(number);
    const std::string padded = PadNumber(templateText, number);
    FUZZ_CHECK(padded.ends_with(digits));
    FUZZ_CHECK(padded.size() == (templateText.size() > digits.size() ? templateText.size() : digits.size()));
    FUZZ_CHECK(DecimalToInt(digits) == number);
    const int value = DecimalToInt(text);
    FUZZ_CHECK(value == 0 || text.find_first_not_of("+-0123456789") == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const std::string key = input.Text(12);
    const std::string value = input.Text(24);
    const int n = input.Int(-1, 6);
    const int start = input.Int(-2, 40);
    const int position = input.Int(-1, 80);
    const char ch = static_cast<char>(input.Int(0, 255));
    const int number = static_cast<int>(static_cast<unsigned>(input.Int(0, 255)) << 24 |
                                        static_cast<unsigned>(input.Int(0, 255)) << 16 |
                                        static_cast<unsigned>(input.Int(0, 65535)));
    const std::string text = input.Rest();

    // The text file form: reading what was written gives the same lines again, and the lines
    // hold every byte of the text but the line ends.
    TExtStrList list;
    list.SetText(text);
    std::string everyByte;
    for (int i = 0; i < list.Count(); ++i)
        everyByte += list.Line(i);
    std::string withoutLineEnds = text;
    std::erase_if(withoutLineEnds, [](char c) { return c == '\r' || c == '\n'; });
    FUZZ_CHECK(everyByte == withoutLineEnds);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& line = list.Line(i);
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        CheckFieldsRebuildTheLine(line);
        CheckEscaping(line);
        FUZZ_CHECK(TExtStrList::GetField(line, n) == (list.GetLineField(i, n)));
    }
    TExtStrList again;
    again.SetText(list.Text());
    FUZZ_CHECK(again.Text() == list.Text() && again.Count() == list.Count());

    CheckEscaping(value);
    CheckSplits(text.substr(0, 200), position, ch);
    CheckFindKeyLine(list, key, start);
    CheckFindExactKeyLine(list, key, start);
    CheckUtf8(text.substr(0, 400));
    // The game's keys hold no separator and no backslash; only such keys can promise a line that
    // still begins with them.
    std::string plainKey;
    for (char c : key) {
        if (c != '=' && c != '\\')
            plainKey += c;
    }
    if (!plainKey.empty()) {
        CheckSetKeyField(list, plainKey, n, value, false);
        CheckSetKeyField(list, plainKey, n, value, true);
    }
    CheckFieldsRebuildTheLine(list.Count() > 0 ? list.Line(list.Count() - 1) : std::string());
    CheckNumbers(number, value, key);
    return 0;
}
