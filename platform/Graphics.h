#pragma once
// Value types of the drawing layer: colours, rectangles, pens, brushes, fonts and the small
// classic set type used for anchors and shift states.

#include <cstdint>
#include <initializer_list>
#include <string>

/// A colour in the classic layout 0x00BBGGRR; values with the top bit set are system colours
/// that resolve through the application palette, and clNone is "no colour" (transparent).
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clWhite = 0xFFFFFF;
/// The face colour of buttons and dialogs, taken from the application palette.
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
/// The colour of highlighted text backgrounds and progress bars, from the palette.
constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
constexpr TColor clNone = 0x1FFFFFFF;

/// The colour with the given red, green and blue parts (each 0 .. 255).
constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
    return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
    return (c >> 16) & 0xFF;
}

struct TPoint {
    int X = 0;
    int Y = 0;
};

/// A rectangle by its edges; Right and Bottom lie just outside it, as in the classic API.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

constexpr TRect Rect(int left, int top, int right, int bottom) {
    return TRect{left, top, right, bottom};
}

enum TBrushStyle { bsSolid, bsClear };

/// How CopyRect and the drawing of opaque pictures combine source and destination.
enum TCopyMode { cmSrcCopy, cmSrcAnd };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

/// A font by name, size and look. The size is held in pixels and can be set in points at
/// 96 dpi (10 pt = 13.33 px) or in pixels; a negative pixel height is read as its magnitude,
/// as the classic character-height convention writes it.
class TFont {
public:
    std::string Name = "MS Sans Serif";
    TColor Color = clBlack;
    bool Bold = false;
    bool Underline = false;

    int Size() const;
    void SetSize(int points);
    int Height() const;
    void SetHeight(int pixels);
    /// The exact size in pixels (fractional when set in points).
    double PixelSize() const { return pixels_; }

private:
    double pixels_ = 11.0;
};

/// A small set of enumeration values, as the classic Set<> template offers it.
template <typename E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values)
            bits_ |= Bit(v);
    }
    constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
    constexpr TSet& operator<<(E v) {
        bits_ |= Bit(v);
        return *this;
    }

private:
    static constexpr std::uint32_t Bit(E v) { return 1u << static_cast<unsigned>(v); }
    std::uint32_t bits_ = 0;
};
