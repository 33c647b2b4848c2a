#pragma once
// The correspondence database "daten\vesh.db2": one section per column (a header line "[...]",
// the name line, then the row lines 1 to 32 at a fixed distance from the header) and column
// attribute lines "0003gfx=...", "0003rowx=...", "0003misc=...", "0003TreeGfx=..." anywhere in
// the file. Loaded once, read-only afterwards.

#include "data/Strlistlib.h"

#include <array>
#include <string>
#include <vector>

class TStrings;

class VeshDBase {
public:
    /// The most columns the game model has tables for.
    static constexpr int MaxColumns = 20;

    /// Loads and scans the file; adds each column name to `debugItems` (may be nullptr). Raises
    /// EFOpenError when the file cannot be read, and Exception when it holds no column or more
    /// than MaxColumns.
    explicit VeshDBase(TStrings* debugItems, const std::string& fileName = "daten\\vesh.db2");

    VeshDBase(const VeshDBase&) = delete;
    VeshDBase& operator=(const VeshDBase&) = delete;

    /// Number of columns (sections) found, 1 .. MaxColumns once constructed.
    int ColumnCount = 0;

    /// Number of lines of the file.
    int LineCount() const { return lineCount_; }
    /// Distance from a header to the line before its row 1; 0 when the row-1 search found none.
    int RowOffset() const { return rowOffset_; }
    /// Every line of the file in file order.
    const TExtStrList& Lines() const { return lines_; }
    /// The column names, column n at index n - 1.
    const TExtStrList& ColumnNames() const { return columnNames_; }
    /// Line index of the header of `column`; -1 outside 1 .. ColumnCount.
    int SectionStart(int column) const;

    /// Finds the sections, their names, RowOffset and the column attributes (run by the
    /// constructor). Raises Exception when the column count is outside 1 .. MaxColumns.
    void ScanSections();

    /// Whole value of the row line (everything after its key), unescaped.
    std::string GetEntry(int column, int row) const;
    /// Field 2 of the row line (the item text), unescaped.
    std::string GetEntryText(int column, int row) const;
    /// Field 3 of the row line (its pictures: a category word and picture numbers), unescaped.
    std::string GetEntryPictures(int column, int row) const;

    /// The column's name, raw; raises EStringListError outside 1 .. ColumnCount.
    std::string GetColumnName(int column) const;
    /// Raw value of the column's "gfx" attribute (item table layout), or the empty text.
    std::string GetColumnGfx(int column) const;
    /// Value of the column's "rowx" attribute (questions of Easy), 0 when missing or not a number.
    int GetColumnRows(int column) const;
    /// Raw value of the column's "misc" attribute (misc picture prefix), or the empty text.
    std::string GetColumnMisc(int column) const;
    /// Raw value of the column's "TreeGfx" attribute (tree drawing mode), or the empty text.
    std::string GetColumnTreeGfx(int column) const;

private:
    enum Attribute { Gfx, Rows, Misc, TreeGfx, AttributeCount };

    std::string RowField(int column, int row, int field) const;
    std::string ColumnAttribute(int column, Attribute attribute) const;
    void ReadAttributes();

    TStrings* debugItems_;
    std::string fileName_;
    TExtStrList lines_;
    TExtStrList columnNames_;
    int lineCount_ = 0;
    int rowOffset_ = 0;
    // Index 0 unused, so a column number indexes directly.
    std::vector<int> sectionStart_;
    // The first matching attribute line of each column, found once: attributes are asked for on
    // every question build and every drawing of the item table.
    std::vector<std::array<std::string, AttributeCount>> attributes_;
};
