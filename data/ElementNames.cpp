#include "data/ElementNames.h"

#include "data/PictureRef.h"
#include "platform/Texts.h"
#include "platform/Win1252.h"

#include <array>

namespace {

constexpr int Spheres = 10;
constexpr int Elements = 32;

constexpr std::array<const char*, Elements + 1> Titles = {
    "",
    texts::TrNoop("ElementNames", "Kether"),
    texts::TrNoop("ElementNames", "Chokmah"),
    texts::TrNoop("ElementNames", "Binah"),
    texts::TrNoop("ElementNames", "Chesed"),
    texts::TrNoop("ElementNames", "Geburah"),
    texts::TrNoop("ElementNames", "Tiphareth"),
    texts::TrNoop("ElementNames", "Netzach"),
    texts::TrNoop("ElementNames", "Hod"),
    texts::TrNoop("ElementNames", "Yesod"),
    texts::TrNoop("ElementNames", "Malkuth"),
    texts::TrNoop("ElementNames", "Aleph"),
    texts::TrNoop("ElementNames", "Beth"),
    texts::TrNoop("ElementNames", "Gimel"),
    texts::TrNoop("ElementNames", "Daleth"),
    texts::TrNoop("ElementNames", "Heh"),
    texts::TrNoop("ElementNames", "Vav"),
    texts::TrNoop("ElementNames", "Zain"),
    texts::TrNoop("ElementNames", "Cheth"),
    texts::TrNoop("ElementNames", "Teth"),
    texts::TrNoop("ElementNames", "Yod"),
    texts::TrNoop("ElementNames", "Kaph"),
    texts::TrNoop("ElementNames", "Lamed"),
    texts::TrNoop("ElementNames", "Mem"),
    texts::TrNoop("ElementNames", "Nun"),
    texts::TrNoop("ElementNames", "Samekh"),
    texts::TrNoop("ElementNames", "Ayin"),
    texts::TrNoop("ElementNames", "Peh"),
    texts::TrNoop("ElementNames", "Tzaddi"),
    texts::TrNoop("ElementNames", "Qoph"),
    texts::TrNoop("ElementNames", "Resh"),
    texts::TrNoop("ElementNames", "Shin"),
    texts::TrNoop("ElementNames", "Tau"),
};

// The spheres each path joins, paths 11 .. 32 in order (the Golden Dawn placement).
constexpr std::array<PathEnds, Elements - Spheres> Ends = {{
    {1, 2}, {1, 3}, {1, 6}, {2, 3}, {2, 6}, {2, 4}, {3, 6}, {3, 5},  {4, 5}, {4, 6},  {4, 7},
    {5, 6}, {5, 8}, {6, 7}, {6, 9}, {6, 8}, {7, 8}, {7, 9}, {7, 10}, {8, 9}, {8, 10}, {9, 10},
}};

bool Valid(int element) {
    return element >= 1 && element <= Elements;
}

// A text of this file (marked with TrNoop in the context "ElementNames") in the player's language,
// or as its source text for the files others read.
struct Wording {
    bool translated;
    std::string operator()(const char* source) const {
        return translated ? texts::Translate("ElementNames", source) : Utf8ToWin1252(source);
    }
};

std::string Title(int element, Wording say) {
    return Valid(element) ? say(Titles[static_cast<size_t>(element)]) : "";
}

std::string Name(int element, Wording say) {
    if (!Valid(element))
        return "";
    const std::string number = std::to_string(element);
    if (element <= Spheres)
        return texts::Fill(say(texts::TrNoop("ElementNames", "Sphere %1, %2")),
                           {number, Title(element, say)});
    const PathEnds ends = EndsOf(element);
    return texts::Fill(say(texts::TrNoop("ElementNames", "Path %1 (%2), %3 to %4")),
                       {number, Title(element, say), Title(ends.from, say), Title(ends.to, say)});
}

} // namespace

std::string ElementTitle(int element) {
    return Title(element, Wording{true});
}

PathEnds EndsOf(int element) {
    if (element <= Spheres || element > Elements)
        return {};
    return Ends[static_cast<size_t>(element - Spheres - 1)];
}

std::string ElementNumberName(int element) {
    if (!Valid(element))
        return "";
    const std::string number = std::to_string(element);
    return element <= Spheres ? texts::Fill(texts::Tr("ElementNames", "Sphere %1"), {number})
                              : texts::Fill(texts::Tr("ElementNames", "Path %1"), {number});
}

std::string ElementName(int element) {
    return Name(element, Wording{true});
}

std::string SourceElementName(int element) {
    return Name(element, Wording{false});
}

std::string SpokenElementName(int element) {
    if (!Valid(element) || element <= Spheres)
        return ElementName(element);
    const PathEnds ends = EndsOf(element);
    return texts::Fill(
        texts::Tr("ElementNames", "Path %1, %2, from %3 to %4"),
        {std::to_string(element), ElementTitle(element), ElementTitle(ends.from), ElementTitle(ends.to)});
}

std::string SpokenPictures(const std::string& reference) {
    // The letters with a final form: Kaph, Mem, Nun, Peh, Tzaddi.
    static const int finals[] = {21, 23, 24, 27, 28};
    const PictureRef ref = ParsePictureRef(reference);
    std::string spoken;
    for (const std::optional<int>& number : ref.numbers) {
        std::string said;
        // Letters 1 .. 22 are the paths' letters 11 .. 32; 23 .. 27 their final forms.
        if (number && ref.category == "heb" && *number >= 1 && *number <= 22)
            said = texts::Fill(texts::Tr("ElementNames", "the letter %1"), {ElementTitle(*number + 10)});
        else if (number && ref.category == "heb" && *number >= 23 && *number <= 27)
            said = texts::Fill(texts::Tr("ElementNames", "final %1"), {ElementTitle(finals[*number - 23])});
        else if (number && ref.category == "hebw" && *number >= 11 && *number <= 32)
            said = texts::Fill(texts::Tr("ElementNames", "%1, in Hebrew"), {ElementTitle(*number)});
        if (said.empty())
            continue;
        spoken = spoken.empty() ? said : texts::Fill(texts::Tr("ElementNames", "%1, %2"), {spoken, said});
    }
    return spoken;
}

std::string SpokenItem(const std::string& text, const std::string& pictures) {
    std::string item = text;
    for (size_t split = item.find("||"); split != std::string::npos; split = item.find("||"))
        item.replace(split, 2, 1, ' ');
    const size_t first = item.find_first_not_of(' ');
    if (first == std::string::npos)
        return SpokenPictures(pictures);
    return item.substr(first, item.find_last_not_of(' ') - first + 1);
}
