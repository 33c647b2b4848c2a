#pragma once
// The classic abstract list of 8-bit text lines. Concrete lists (TStringList, the items of a
// list box) supply storage; loading and saving in the text file form is shared here.

#include <string>

class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    /// The line at `index`; raises EStringListError outside 0 .. Count() - 1.
    virtual std::string Get(int index) const = 0;
    /// Replaces the line at `index`; raises EStringListError outside 0 .. Count() - 1.
    virtual void Put(int index, const std::string& text) = 0;
    /// Inserts before `index` (Count() appends); raises EStringListError outside 0 .. Count().
    virtual void Insert(int index, const std::string& text) = 0;
    /// Removes the line at `index`; raises EStringListError outside 0 .. Count() - 1.
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    /// Appends a line and returns its index.
    virtual int Add(const std::string& text);

    /// Replaces the content with the lines of a file (system path) in the text file form, a
    /// UTF-8 file with a byte-order mark converted to Windows-1252; raises EFOpenError.
    void LoadFromFile(const std::string& fileName);
    /// Writes every line with CR LF, atomically and in Windows-1252 (no byte-order mark); raises
    /// EFCreateError and keeps the old file.
    void SaveToFile(const std::string& fileName) const;

    /// All lines, each followed by CR LF.
    std::string Text() const;
    /// Replaces the content with the lines of `text` (split as a text file is read).
    virtual void SetText(const std::string& text);

protected:
    /// Raises EStringListError unless 0 <= index < limit.
    static void CheckIndex(int index, int limit);
};
