#include "gui/QtText.h"

#include "platform/Win1252.h"

#include <QFontDatabase>
#include <QStringDecoder>

#include <map>

namespace {

// The faces fontconfig gives the classic names on the machines the game is made for, named
// directly: a family that is not installed sends every new size of it through the search for
// substitutes. Where a face is missing, the classic name goes to fontconfig as it is.
QString InstalledFace(const std::string& name) {
    struct Face {
        const char* classic;
        const char* installed;
    };
    static constexpr Face kFaces[] = {{"MS Sans Serif", "DejaVu Sans"}, {"Arial", "Liberation Sans"}};
    static std::map<std::string, QString> chosen;
    auto found = chosen.find(name);
    if (found == chosen.end()) {
        QString face = gui::ToQString(name);
        for (const Face& f : kFaces) {
            if (name == f.classic && QFontDatabase::hasFamily(QString::fromLatin1(f.installed)))
                face = QString::fromLatin1(f.installed);
        }
        found = chosen.emplace(name, face).first;
    }
    return found->second;
}

} // namespace

namespace gui {

QString ToQString(const std::string& bytes) {
    // Qt's converter decodes every byte as Win1252ToUnicode does, the five unassigned ones
    // included. One converter serves every call: opening one costs more than decoding a caption.
    thread_local QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Qt's converter writes 0x1A, a byte of the code page itself, for a character the code page
// cannot hold; the game's rule is "?", so encoding goes through the table.
std::string FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond the basic plane is one character: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const int b = UnicodeToWin1252(c.unicode());
        bytes.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

bool IsWin1252(QChar c) {
    return UnicodeToWin1252(c.unicode()) >= 0;
}

QFont ClassicFont(const std::string& name, double pixels, int logicalDpi) {
    QFont f(InstalledFace(name));
    f.setPointSizeF(pixels * 72.0 / (logicalDpi > 0 ? logicalDpi : 96));
    return f;
}

} // namespace gui
