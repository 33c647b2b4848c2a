#include "data/VeshDBase.h"

#include "platform/Texts.h"
#include "platform/Exceptions.h"
#include "platform/FolderAccess.h"
#include "platform/TStrings.h"

namespace {

// Indexed by VeshDBase::Attribute.
constexpr const char* AttributeSuffix[] = {"gfx", "rowx", "misc", "TreeGfx"};

// The row-1 search looks at most this many lines after the first header.
constexpr int RowSearchLimit = 99;

bool IsSectionHeader(const std::string& line) {
    return !line.empty() && line[0] == '[' && line.find(']', 1) != std::string::npos;
}

std::string AttributeKey(int column, const char* suffix) {
    return PadNumber("0000", column) + suffix;
}

} // namespace

VeshDBase::VeshDBase(TStrings* debugItems, const std::string& fileName)
    : debugItems_(debugItems), fileName_(fileName) {
    lines_.LoadFromFile(fileName_);
    ScanSections();
}

int VeshDBase::SectionStart(int column) const {
    return column >= 1 && column <= ColumnCount ? sectionStart_[static_cast<size_t>(column)] : -1;
}

void VeshDBase::ScanSections() {
    lineCount_ = lines_.Count();
    std::vector<int> headers;
    for (int j = 0; j < lineCount_; ++j) {
        if (IsSectionHeader(lines_.Line(j)))
            headers.push_back(j);
    }
    // Checked before anything is filled in: the per-column tables of the game stop at MaxColumns.
    const int found = static_cast<int>(headers.size());
    if (found == 0) {
        throw Exception(
            texts::Fill(texts::Tr("VeshDBase", "The database \"%1\" (at %2) holds no column (no line "
                                               "starting with \"[\"); the game needs 1 to %3 columns."),
                        {fileName_, RealPathOf(fileName_), std::to_string(MaxColumns)}));
    }
    if (found > MaxColumns) {
        throw Exception(texts::Fill(
            texts::Tr("VeshDBase", "The database \"%1\" (at %2) has %3 columns; the game supports 1 to %4."),
            {fileName_, RealPathOf(fileName_), std::to_string(found), std::to_string(MaxColumns)}));
    }

    sectionStart_.assign(1, 0);
    columnNames_.Clear();
    for (int header : headers) {
        sectionStart_.push_back(header);
        // A header on the last line has no name line: its name is empty.
        std::string name = header + 1 < lineCount_ ? lines_.GetLineField(header + 1, 0) : std::string();
        columnNames_.Add(name);
        if (debugItems_)
            debugItems_->Add(name);
    }
    ColumnCount = columnNames_.Count();

    // Row 1 is the first line after the first header whose sixth character is "1". Shorter lines
    // never match, and the search ends with the file.
    rowOffset_ = 0;
    const int first = headers.front();
    for (int distance = 1; distance <= RowSearchLimit && first + distance < lineCount_; ++distance) {
        const std::string& line = lines_.Line(first + distance);
        if (line.size() >= 6 && line[5] == '1') {
            rowOffset_ = distance - 1;
            break;
        }
    }

    ReadAttributes();
}

void VeshDBase::ReadAttributes() {
    attributes_.assign(static_cast<size_t>(ColumnCount) + 1, {});
    std::vector<std::array<bool, AttributeCount>> seen(static_cast<size_t>(ColumnCount) + 1);
    // One pass gives the same result as a prefix search per key: with at most MaxColumns columns
    // every key is four digits and a suffix, so a line begins with the key exactly when its first
    // four characters are the column number and the suffix follows them.
    for (int j = 0; j < lineCount_; ++j) {
        const std::string& line = lines_.Line(j);
        if (line.size() < 5)
            continue;
        int column = 0;
        bool digits = true;
        for (int d = 0; d < 4 && digits; ++d) {
            digits = line[static_cast<size_t>(d)] >= '0' && line[static_cast<size_t>(d)] <= '9';
            column = column * 10 + (line[static_cast<size_t>(d)] - '0');
        }
        if (!digits || column < 1 || column > ColumnCount)
            continue;
        for (int a = 0; a < AttributeCount; ++a) {
            auto& slot = seen[static_cast<size_t>(column)][static_cast<size_t>(a)];
            if (!slot && line.compare(4, std::char_traits<char>::length(AttributeSuffix[a]),
                                      AttributeSuffix[a]) == 0) {
                slot = true;
                attributes_[static_cast<size_t>(column)][static_cast<size_t>(a)] =
                    TExtStrList::GetField(line, 0);
            }
        }
    }
}

std::string VeshDBase::RowField(int column, int row, int field) const {
    if (column < 1 || column > ColumnCount)
        return {};
    int i = sectionStart_[static_cast<size_t>(column)] + rowOffset_ + row;
    if (i < 0 || i >= lineCount_)
        i = 0;
    return TExtStrList::UnescapeValue(lines_.GetLineField(i, field));
}

std::string VeshDBase::GetEntry(int column, int row) const {
    return RowField(column, row, 0);
}

std::string VeshDBase::GetEntryText(int column, int row) const {
    return RowField(column, row, 2);
}

std::string VeshDBase::GetEntryPictures(int column, int row) const {
    return RowField(column, row, 3);
}

std::string VeshDBase::GetColumnName(int column) const {
    return columnNames_.Get(column - 1);
}

std::string VeshDBase::ColumnAttribute(int column, Attribute attribute) const {
    if (column >= 1 && column <= ColumnCount)
        return attributes_[static_cast<size_t>(column)][attribute];
    return lines_.GetKeyField(AttributeKey(column, AttributeSuffix[attribute]), 0);
}

std::string VeshDBase::GetColumnGfx(int column) const {
    return ColumnAttribute(column, Gfx);
}

int VeshDBase::GetColumnRows(int column) const {
    return DecimalToInt(ColumnAttribute(column, Rows));
}

std::string VeshDBase::GetColumnMisc(int column) const {
    return ColumnAttribute(column, Misc);
}

std::string VeshDBase::GetColumnTreeGfx(int column) const {
    return ColumnAttribute(column, TreeGfx);
}
