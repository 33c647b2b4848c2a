// The correspondence database on arbitrary file bytes: it loads or refuses with a message, holds
// every line of the file (0 bytes and all, a UTF-8 file converted), and then answers every
// lookup, in range and out of it, without fault.

#include "FuzzSupport.h"

#include "data/VeshDBase.h"
#include "platform/Exceptions.h"
#include "platform/TStringList.h"
#include "platform/TextFile.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkFolder::Enter();
    const std::string file(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile("daten/vesh.db2", file);
    const std::vector<std::string> fileLines = SplitTextLines(DecodeTextFile(file));

    TStringList debugItems;
    try {
        VeshDBase db(&debugItems);
        FUZZ_CHECK(db.ColumnCount >= 1 && db.ColumnCount <= VeshDBase::MaxColumns);
        FUZZ_CHECK(debugItems.Count() == db.ColumnCount);
        FUZZ_CHECK(db.RowOffset() >= 0 && db.RowOffset() < 100);
        const TExtStrList& lines = db.Lines();
        FUZZ_CHECK(db.LineCount() == static_cast<int>(fileLines.size()) && lines.Count() == db.LineCount());
        for (int i = 0; i < lines.Count(); ++i)
            FUZZ_CHECK(lines.Line(i) == fileLines[static_cast<size_t>(i)]);
        for (int column = -1; column <= db.ColumnCount + 2; ++column) {
            const bool valid = column >= 1 && column <= db.ColumnCount;
            if (valid) {
                const int header = db.SectionStart(column);
                FUZZ_CHECK(header >= 0 && header < db.LineCount() && lines.Line(header).starts_with("["));
                const std::string name = db.GetColumnName(column);
                FUZZ_CHECK(name == (header + 1 < db.LineCount() ? lines.GetLineField(header + 1, 0) : ""));
                FUZZ_CHECK(debugItems.Get(column - 1) == name);
                // The attributes found in one pass at load equal the first line that begins with
                // each key, as a search from the top would find it.
                const std::string key = PadNumber("0000", column);
                FUZZ_CHECK(db.GetColumnGfx(column) == lines.GetKeyField(key + "gfx", 0));
                FUZZ_CHECK(db.GetColumnMisc(column) == lines.GetKeyField(key + "misc", 0));
                FUZZ_CHECK(db.GetColumnTreeGfx(column) == lines.GetKeyField(key + "TreeGfx", 0));
                FUZZ_CHECK(db.GetColumnRows(column) == DecimalToInt(lines.GetKeyField(key + "rowx", 0)));
            } else {
                FUZZ_CHECK(db.SectionStart(column) == -1);
                bool refused = false;
                try {
                    db.GetColumnName(column);
                } catch (const EStringListError&) {
                    refused = true;
                }
                FUZZ_CHECK(refused);
                db.GetColumnGfx(column);
                db.GetColumnRows(column);
                db.GetColumnMisc(column);
                db.GetColumnTreeGfx(column);
            }
            for (int row = -1; row <= 34; ++row) {
                const std::string entry = db.GetEntry(column, row);
                const std::string text = db.GetEntryText(column, row);
                const std::string pictures = db.GetEntryPictures(column, row);
                if (!valid) {
                    FUZZ_CHECK(entry.empty() && text.empty() && pictures.empty());
                    continue;
                }
                // A row past the end of the file reads line 0.
                int line = db.SectionStart(column) + db.RowOffset() + row;
                if (line < 0 || line >= db.LineCount())
                    line = 0;
                FUZZ_CHECK(entry == TExtStrList::UnescapeValue(lines.GetLineField(line, 0)));
                FUZZ_CHECK(text.size() <= entry.size() && pictures.size() <= entry.size());
            }
        }
    } catch (const EFOpenError&) {
        fuzz::Fail("the database file was written but could not be read", __FILE__, __LINE__);
    } catch (const Exception& refusal) {
        // Refused at load: no column or too many. The message names the file.
        FUZZ_CHECK(refusal.Message().find("daten\\vesh.db2") != std::string::npos);
    }
    return 0;
}
