#pragma once
// A string list held in memory: the storage of every data file of the game.

#include "platform/TStrings.h"

#include <string>
#include <vector>

class TStringList : public TStrings {
public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Get(int index) const override { return Line(index); }
    void Put(int index, const std::string& text) override;
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    void Clear() override { lines_.clear(); }
    int Add(const std::string& text) override;

    /// The line at `index` without a copy; raises EStringListError outside 0 .. Count() - 1.
    const std::string& Line(int index) const;

    /// Sorts ascending by a case-insensitive comparison of whole lines (Windows-1252 letters
    /// folded to one case); lines that compare equal keep their order.
    void Sort();

private:
    std::vector<std::string> lines_;
};
