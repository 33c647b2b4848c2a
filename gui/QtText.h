#pragma once
// Where the game's 8-bit text meets Qt: every string of the game is Windows-1252 bytes, and only
// this code turns it into a QString and back. And the classic font faces, as Qt draws them.

#include <QFont>
#include <QString>

#include <string>

namespace gui {

/// Decodes Windows-1252 bytes. The five bytes the code page leaves unassigned map to the C1
/// control characters of the same value, so every byte string survives a round trip.
QString ToQString(const std::string& bytes);

/// Encodes as Windows-1252; a character the code page cannot hold becomes '?'.
std::string FromQString(const QString& text);

/// Whether Windows-1252 can hold the character.
bool IsWin1252(QChar c);

/// The Qt font of the classic face `name` ("MS Sans Serif", "Arial") at a size in pixels, on a
/// device of the given logical resolution; other names go to fontconfig as they are.
QFont ClassicFont(const std::string& name, double pixels, int logicalDpi);

} // namespace gui
