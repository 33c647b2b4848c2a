#pragma once
// Keyed text lists: every data file of the game is a list of lines "key=field=field...", where
// "=" separates fields and a backslash escapes the "=" that follows it.
//
// Scanning rule shared by every field operation: an escape state starts off; each backslash
// toggles it; an "=" met while it is on is text (and turns it off), an "=" met while it is off
// is a separator. Field 1 is the key, field k the text after the (k-1)-th separator, field 0
// everything after the first separator. Character positions are 1-based.

#include "platform/TStringList.h"

#include <optional>
#include <string>
#include <string_view>

class TExtStrList : public TStringList {
public:
    /// Index of the first line at or after `start` that begins with `key` (byte-wise prefix
    /// test), or -1. An empty key matches no line.
    int FindKeyLine(const std::string& key, int start) const;

    /// Index of the first line at or after `start` whose key (field 1) is exactly `key`, or -1.
    /// A line without separator has no key; an empty key matches no line.
    int FindExactKeyLine(const std::string& key, int start) const;

    /// Number of fields of `line`: 1 + its separators.
    static int CountFields(const std::string& line);

    /// Position of the separator that opens field `n`; 0 for n = 1; -1 when the line has no
    /// such separator or n < 1.
    static int FieldStart(const std::string& line, int n);

    /// Field `n` of `line` (0 = everything after the first separator), raw; the empty text when
    /// the field does not exist. A line without separator has an empty field 1.
    static std::string GetField(const std::string& line, int n);

    /// GetField of the line at `index`; raises EStringListError for an index the list lacks.
    std::string GetLineField(int index, int n) const;

    /// GetField of the first line beginning with `key`; the empty text when there is none.
    std::string GetKeyField(const std::string& key, int n) const;

    /// Makes `value` (stored as given) field `n` (at least 2) of the first line beginning with
    /// `key`, keeping the fields after it and creating empty ones before it. Returns 1 when an
    /// existing line changed, 2 when the line key + "=" ... + value was appended.
    int SetKeyField(const std::string& key, int n, const std::string& value);

    /// GetKeyField and SetKeyField on the first line whose key is exactly `key`
    /// (FindExactKeyLine); lines that merely begin with it are left alone.
    std::string GetExactKeyField(const std::string& key, int n) const;
    int SetExactKeyField(const std::string& key, int n, const std::string& value);

    /// Splits around the character at `pos` (which belongs to neither side) and returns 1; returns
    /// -1 and leaves `left` and `right` alone when `pos` is outside 1 .. length.
    static int SplitAt(const std::string& text, int pos, std::string& left, std::string& right);

    /// SplitAt the first `ch` of `text` (escapes not considered); returns its position or -1.
    static int SplitAtFirst(const std::string& text, char ch, std::string& left, std::string& right);

    /// Puts a backslash before every backslash and every "=".
    static std::string EscapeValue(const std::string& text);

    /// Undoes EscapeValue: a backslash followed by a backslash or "=" stands for that character;
    /// any other backslash is kept as it is.
    static std::string UnescapeValue(const std::string& text);

private:
    // SetKeyField's work on the line at `index`, found by either lookup; -1 appends.
    int SetFieldOfLine(int index, const std::string& key, int n, const std::string& value);
};

/// The template with its tail replaced by the decimal digits of `number`:
/// PadNumber("000", 7) = "007", PadNumber("000", 1234) = "1234".
std::string PadNumber(const std::string& templateText, int number);

/// The value of a decimal integer text: an optional "-", then digits only, in the int range;
/// nullopt for anything else (an empty text, a "+", a space, a value too large).
std::optional<int> ParseDecimal(std::string_view text);

/// The value of a decimal integer text (optional "+" or "-", then digits only); 0 for an empty
/// text, any other character, or a value outside the int range.
int DecimalToInt(const std::string& text);
