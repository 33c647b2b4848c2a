#include "data/ElementNames.h"

#include "data/PictureRef.h"

#include <array>

namespace {

constexpr int Spheres = 10;
constexpr int Elements = 32;

constexpr std::array<const char*, Elements + 1> Titles = {
    "",      "Kether",  "Chokmah", "Binah", "Chesed", "Geburah", "Tiphareth", "Netzach", "Hod",
    "Yesod", "Malkuth", "Aleph",   "Beth",  "Gimel",  "Daleth",  "Heh",       "Vav",     "Zain",
    "Cheth", "Teth",    "Yod",     "Kaph",  "Lamed",  "Mem",     "Nun",       "Samekh",  "Ayin",
    "Peh",   "Tzaddi",  "Qoph",    "Resh",  "Shin",   "Tau"};

// The spheres each path joins, paths 11 .. 32 in order (the Golden Dawn placement).
constexpr std::array<PathEnds, Elements - Spheres> Ends = {{
    {1, 2}, {1, 3}, {1, 6}, {2, 3}, {2, 6}, {2, 4}, {3, 6}, {3, 5},  {4, 5}, {4, 6},  {4, 7},
    {5, 6}, {5, 8}, {6, 7}, {6, 9}, {6, 8}, {7, 8}, {7, 9}, {7, 10}, {8, 9}, {8, 10}, {9, 10},
}};

bool Valid(int element) {
    return element >= 1 && element <= Elements;
}

} // namespace

std::string ElementTitle(int element) {
    return Valid(element) ? Titles[static_cast<size_t>(element)] : "";
}

PathEnds EndsOf(int element) {
    if (element <= Spheres || element > Elements)
        return {};
    return Ends[static_cast<size_t>(element - Spheres - 1)];
}

std::string ElementNumberName(int element) {
    if (!Valid(element))
        return "";
    return (element <= Spheres ? "Sphere " : "Path ") + std::to_string(element);
}

std::string ElementName(int element) {
    if (!Valid(element))
        return "";
    const std::string number = std::to_string(element);
    if (element <= Spheres)
        return "Sphere " + number + ", " + ElementTitle(element);
    const PathEnds ends = EndsOf(element);
    return "Path " + number + " (" + ElementTitle(element) + "), " + ElementTitle(ends.from) + " to " +
           ElementTitle(ends.to);
}

std::string SpokenElementName(int element) {
    if (!Valid(element) || element <= Spheres)
        return ElementName(element);
    const PathEnds ends = EndsOf(element);
    return "Path " + std::to_string(element) + ", " + ElementTitle(element) + ", from " +
           ElementTitle(ends.from) + " to " + ElementTitle(ends.to);
}

std::string SpokenPictures(const std::string& reference) {
    static const char* const finals[] = {"Kaph", "Mem", "Nun", "Peh", "Tzaddi"};
    const PictureRef ref = ParsePictureRef(reference);
    std::string spoken;
    for (const std::optional<int>& number : ref.numbers) {
        std::string said;
        // Letters 1 .. 22 are the paths' letters 11 .. 32; 23 .. 27 their final forms.
        if (number && ref.category == "heb" && *number >= 1 && *number <= 22)
            said = "the letter " + ElementTitle(*number + 10);
        else if (number && ref.category == "heb" && *number >= 23 && *number <= 27)
            said = std::string("final ") + finals[*number - 23];
        else if (number && ref.category == "hebw" && *number >= 11 && *number <= 32)
            said = ElementTitle(*number) + ", in Hebrew";
        if (said.empty())
            continue;
        spoken += spoken.empty() ? said : ", " + said;
    }
    return spoken;
}

std::string SpokenItem(const std::string& text, const std::string& pictures) {
    std::string item = text;
    for (size_t split = item.find("||"); split != std::string::npos; split = item.find("||"))
        item.replace(split, 2, " ");
    const size_t first = item.find_first_not_of(' ');
    if (first == std::string::npos)
        return SpokenPictures(pictures);
    return item.substr(first, item.find_last_not_of(' ') - first + 1);
}
