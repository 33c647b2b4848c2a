#pragma once
// The question, result and points panels of the main window. A panel is a widget that paints its
// cartouche, texts and pictures over whatever lies beneath it.

#include "tree/PictureList.h"

#include <QCoreApplication>
#include <QWidget>

#include <functional>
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

/// A panel of the main window: it paints what its display shows, over what lies beneath it. The
/// item table's panel also hears the player. Drawn for a design size, it paints its face scaled
/// to its own size.
class PanelView : public QWidget {
public:
    using QWidget::QWidget;
    /// The size the panel's face is drawn for; its face and the places it hears are in its
    /// coordinates, scaled to the widget's size.
    void SetDesignSize(QSize design) { design_ = design; }
    QSize DesignSize() const { return design_.isEmpty() ? size() : design_; }
    /// A place of the face as a place of the widget.
    QRect ToWidget(const QRect& place) const;
    /// Paints the panel's face, in the face's coordinates; the panel is blank without it.
    std::function<void(QPainter&)> paint;
    /// A mouse button pressed, the mouse moved (with or without a button), at a place of the face.
    std::function<void(QPoint place)> mousePress;
    std::function<void(QPoint place)> mouseMove;
    /// One of the game's keys while the panel has the focus (gui::GameKey); returns whether it
    /// was used, otherwise it goes on to the window (and the character it types to keyPress).
    std::function<bool(int key)> keyDown;
    /// A typed character (Windows-1252); returns whether it was used.
    std::function<bool(char typed)> keyPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// The face's point at a point of the widget.
    QPoint ToFace(QPointF point) const;

    QSize design_;
};

/// The panels of the main window.
struct PanelPlaces {
    PanelView* wanted = nullptr;
    PanelView* result = nullptr;
    PanelView* points = nullptr;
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

    PanelDisplay(const PanelPlaces& places, const EntryPictures& pictures, const Game& game);

    void ShowWanted(const std::string& title, const std::string& text, const std::string& pictures);
    /// The result panel; `note` is a line of its own under the text and pictures (the right answer
    /// after a wrong one), kept as it is with the keep marker.
    void ShowResult(const std::string& title, const std::string& text, const std::string& pictures,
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

    /// Set while the pictures are loaded: the displays draw nothing then.
    bool rebuilding = true;

private:
    /// What a text panel shows.
    struct Shown {
        std::string title, text, pictures, note;
        /// Whether the panel was ever shown: until then it is blank, without its cartouche.
        bool drawn = false;
    };
    /// Shows the arguments on a text panel (the keep marker keeps what it showed).
    void ShowText(PanelView* panel, Shown& shown, const std::string& title, const std::string& text,
                  const std::string& pictures, const std::string& note = "");
    /// The cartouche, then a title line, one or two text lines (split at "||"), up to four
    /// pictures and a note line at the bottom.
    void PaintText(QPainter& painter, const Shown& shown, const QImage* cartouche) const;
    void PaintPoints(QPainter& painter) const;
    /// `note` as it fits the panel at `size` points (shortened with "..." at the smallest), as
    /// measured on `device`.
    std::string FittedNote(const std::string& note, int& size, const QPaintDevice& device) const;

    PanelPlaces places_;
    EntryPictures pictures_;
    const Game& game_;
    Shown wanted_;
    Shown result_;
    int lastPoints_ = 0;
    /// Whether the points panel shows its caption, and any number at all.
    bool pointsCaption_ = false;
    bool pointsShown_ = false;
};
