#pragma once
// The question, result and points panels of the main window, and the clean backgrounds of every
// display area, kept in slots of the panel compositor. A panel is drawn by loading its clean
// background, writing on it and copying the result onto its paint box in one piece.

#include "platform/Gui.h"
#include "tree/PictureList.h"
#include "tree/TranspDraw.h"

#include <QCoreApplication>

#include <string>

class Game;

/// The picture lists that entry pictures are drawn from, by the category word of a picture
/// reference ("heb:3+4").
struct EntryPictures {
    PictureList* hebrew = nullptr;      ///< "heb"
    PictureList* hebrewWords = nullptr; ///< "hebw"
    PictureList* symbols = nullptr;     ///< "astro"
    PictureList* assiah = nullptr;      ///< "assiah"
    PictureList* misc = nullptr;        ///< "misc"

    /// The list `category` names, or nullptr.
    PictureList* For(const std::string& category) const;
};

/// The places of the main window the panels draw on or take their backgrounds from.
struct PanelPlaces {
    TForm* window = nullptr;
    TPaintBox* wanted = nullptr;
    TPaintBox* result = nullptr;
    TPaintBox* points = nullptr;
    TPaintBox* table = nullptr;
    /// The cartouches drawn under the question and the result.
    const QImage* wantedCartouche = nullptr;
    const QImage* resultCartouche = nullptr;
};

class PanelDisplay {
    Q_DECLARE_TR_FUNCTIONS(PanelDisplay)

public:
    /// As a text panel argument: what the place showed last.
    static const std::string KeepMarker;
    /// As ShowPoints' argument: the number shown last.
    static constexpr int LastNumber = -9999;

    PanelDisplay(const PanelPlaces& places, TranspDraw& compositor, const EntryPictures& pictures,
                 const Game& game);

    /// Takes the clean backgrounds of the panels, the item table and the falcon's place from the
    /// window as it looks now, into fresh slots.
    void RebuildBackgrounds();
    void ShowWanted(const std::string& title, const std::string& text, const std::string& pictures);
    /// The result panel; `note` is a line of its own under the text and pictures (the right answer
    /// after a wrong one), kept as it is with the keep marker.
    void ShowResult(const std::string& title, const std::string& text, const std::string& pictures,
                    const std::string& note = "");
    /// A title line, one or two text lines (split at "||"), up to four pictures and a note line at
    /// the bottom on the clean background of `slot`; nothing when the slot holds no background.
    void DrawTexts(int slot, const std::string& title, const std::string& text, const std::string& pictures,
                   const std::string& note = "");
    /// The font size in points the note is drawn at so that it fits the panel: the largest of
    /// 10 down to 7 it fits at; 0 when it fits at none (it is then shortened to fit at 7).
    int NoteSize(const std::string& note) const;
    void ShowPoints(int points);
    /// The game type and level in the question panel ("Retry" or "Review" before the level while
    /// such a round runs).
    void ShowModeCaption();
    /// "Select Path", "Select Item"; empty for another code.
    static std::string TypeCaption(int gameType);
    /// "Tutorial", "Level Easy", "Level Medium", "Level Hard"; empty for another code.
    static std::string LevelCaption(int level);
    /// A text panel's title and text as a screen reader reads them: as drawn, on one line; a
    /// blank text is read as what its letter pictures show.
    static std::string SpokenText(const std::string& title, const std::string& text,
                                  const std::string& pictures = "");
    /// The result, question and points panels as they were last drawn.
    void ShowAgain();

    // Slots of the compositor (NoSlot while none): the clean backgrounds of the three panels,
    // the item table and the falcon's place, and the item table's background with its shade.
    int slotWanted = NoSlot;
    int slotResult = NoSlot;
    int slotPoints = NoSlot;
    int slotTable = NoSlot;
    int slotFalcon = NoSlot;
    int slotShadedTable = NoSlot;
    /// Set while the backgrounds are taken or the pictures loaded: the displays draw nothing then.
    bool rebuilding = true;

private:
    /// What a text panel showed last.
    struct Shown {
        std::string title, text, pictures, note;
    };
    bool InUse(int slot) const;
    /// Draws a text panel whose background `slot` names (taken anew when it is missing; the
    /// reference sees the new slot).
    void ShowText(TPaintBox* box, const int& slot, Shown& shown, const std::string& title,
                  const std::string& text, const std::string& pictures, const std::string& note = "");
    /// `note` as it fits the panel at `size` points (shortened with "..." at the smallest).
    std::string FittedNote(const std::string& note, int& size) const;

    PanelPlaces places_;
    TranspDraw& compositor_;
    EntryPictures pictures_;
    const Game& game_;
    Shown wanted_;
    Shown result_;
    int lastPoints_ = 0;
};
