/*
 * Looks up the player's texts through one translator shared by the whole process, and fills values
 * into their numbered markers.
 */
#include "platform/Texts.h"

#include "platform/Win1252.h"

#include <utility>

namespace texts {

namespace {

// Built on first use, so it is ready even for a text asked for while other statics are being set
// up.
Translator& Installed() {
    static Translator translator;
    return translator;
}

} // namespace

void SetTranslator(Translator translator) {
    Installed() = std::move(translator);
}

std::string Translate(const char* context, const char* source) {
    const Translator& translator = Installed();
    return translator ? translator(context, source) : Utf8ToWin1252(source);
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // arguments.size() stands for no marker. With two arguments, %2 gives 1 and is replaced,
        // while %3 gives 2 and is copied as it stands.
        const size_t number =
            i + 1 < text.size() && text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9'
                ? static_cast<size_t>(text[i + 1] - '1')
                : arguments.size();
        if (number < arguments.size()) {
            filled += arguments.begin()[number];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

std::string Counted(long long count, std::string_view one, std::string_view many) {
    return Fill(count == 1 ? one : many, {std::to_string(count)});
}

} // namespace texts
