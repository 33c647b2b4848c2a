// The seam of the Qt-free layers' texts: the placeholders, the source texts without a
// translator, and an installed translator reaching the names the game composes.

#include "data/ElementNames.h"
#include "platform/Texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

TEST(Texts, PlaceholdersAreFilledInOnePass) {
    const struct {
        const char* text;
        std::initializer_list<std::string_view> arguments;
        const char* filled;
    } cases[] = {
        {"Path %1 (%2), %3 to %4",
         {"11", "Aleph", "Kether", "Chokmah"},
         "Path 11 (Aleph), Kether to Chokmah"},
        {"%2, %1", {"first", "second"}, "second, first"},
        {"%1 and %1", {"x"}, "x and x"},
        // An argument holding a marker is not filled again, whichever marker it holds.
        {"%1 \xB7 %2", {"Names %2", "100 %1"}, "Names %2 \xB7 100 %1"},
        // A marker without an argument, a lone % and a % at the end stay as they are.
        {"%1 of %3", {"a", "b"}, "a of %3"},
        {"Recall: %1 %", {"90"}, "Recall: 90 %"},
        {"%0 %% %", {"a"}, "%0 %% %"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts::Fill(c.text, c.arguments), c.filled) << c.text;
    EXPECT_EQ(texts::Counted(1, "%1 mistake", "%1 mistakes"), "1 mistake");
    EXPECT_EQ(texts::Counted(0, "%1 mistake", "%1 mistakes"), "0 mistakes");
    EXPECT_EQ(texts::Counted(-1, "%1 mistake", "%1 mistakes"), "-1 mistakes");
}

TEST(Texts, WithoutATranslatorTheSourceTextIsTheTextInWindows1252) {
    EXPECT_EQ(texts::Tr("GameHistory", "Retry"), "Retry");
    // Source texts are UTF-8, as lupdate reads them; the layers' texts are Windows-1252.
    EXPECT_EQ(texts::Tr("GameHistory", "%1 · %2"), "%1 \xB7 %2");
    EXPECT_EQ(ElementName(9), "Sphere 9, Yesod");
}

class TranslatedTexts : public testing::Test {
protected:
    void TearDown() override { texts::SetTranslator({}); }

    // A translator that knows some texts, as a catalogue would, and gives others back unchanged.
    void Install(std::map<std::pair<std::string, std::string>, std::string> known) {
        texts::SetTranslator([known = std::move(known)](const char* context, const char* source) {
            const auto found = known.find({context, source});
            return found == known.end() ? std::string(source) : found->second;
        });
    }
};

TEST_F(TranslatedTexts, ComposedNamesTakeTheTranslationsOfTheirParts) {
    Install({{{"ElementNames", "Sphere %1, %2"}, "Sephira %1: %2"},
             {{"ElementNames", "Yesod"}, "Jesod"},
             {{"ElementNames", "Path %1, %2, from %3 to %4"}, "Pfad %1 (%2) von %3 nach %4"},
             {{"ElementNames", "Tau"}, "Taw"},
             {{"ElementNames", "final %1"}, "%1 sofit"}});
    EXPECT_EQ(ElementName(9), "Sephira 9: Jesod");
    EXPECT_EQ(SpokenElementName(32), "Pfad 32 (Taw) von Jesod nach Malkuth");
    EXPECT_EQ(SpokenPictures("heb:23"), "Kaph sofit");
    // Texts the translator does not know come through as they are.
    EXPECT_EQ(ElementNumberName(12), "Path 12");
    // The files others read keep the source texts.
    EXPECT_EQ(SourceElementName(9), "Sphere 9, Yesod");
    EXPECT_EQ(SourceElementName(32), "Path 32 (Tau), Yesod to Malkuth");

    texts::SetTranslator({});
    EXPECT_EQ(ElementName(9), "Sphere 9, Yesod");
}

} // namespace
