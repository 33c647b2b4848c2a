#pragma once
// The player's texts of the Qt-free layers (data, engine, learning, scores): the one seam through
// which they reach the translator the window layer installs. Source texts are today's English
// texts in UTF-8, as lupdate reads them (run with -tr-function-alias translate+=Tr,
// QT_TRANSLATE_NOOP+=TrNoop); every result is Windows-1252, like the rest of these layers.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace texts {

/// The player's text for `source` (UTF-8) in `context`, in Windows-1252.
using Translator = std::function<std::string(const char* context, const char* source)>;

/// Installs the translator every later Translate goes through; an empty one restores the source
/// texts. Install it before any other thread asks for a text.
void SetTranslator(Translator translator);

/// The installed translator's text, or the source text itself in Windows-1252 when none is.
std::string Translate(const char* context, const char* source);

/// Translate for literals only, so that lupdate reads every call: an array reference refuses a
/// pointer, whose text no catalogue would hold.
template <std::size_t C, std::size_t N> std::string Tr(const char (&context)[C], const char (&source)[N]) {
    return Translate(context, source);
}

/// Marks a text kept in a table for the catalogue; the code that shows it passes it to Translate
/// with the same context.
constexpr const char* TrNoop(const char* /*context*/, const char* source) {
    return source;
}

/// `text` with each marker %1 .. %9 replaced by that argument, in one pass: an argument holding
/// a marker keeps it as it is. A marker without an argument, and a lone %, stay.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments);

/// `one` (for a count of 1) or `many` (the translated forms of one text) with %1 filled by `count`.
std::string Counted(long long count, std::string_view one, std::string_view many);

} // namespace texts
