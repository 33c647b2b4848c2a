#include "data/Options.h"

#include <iostream>

Options* AppOptions = nullptr;

std::function<void(const Exception&)> OptionsSaveErrorReporter = [](const Exception& error) {
    std::cerr << error.Message() << '\n';
};

Options::Options(const std::string& fileName) : fileName_(fileName) {
    lines_.LoadFromFile(fileName_);
}

Options::~Options() {
    if (keepFile_)
        return;
    try {
        Save();
    } catch (const Exception& error) {
        if (OptionsSaveErrorReporter)
            OptionsSaveErrorReporter(error);
    } catch (const std::exception& error) {
        if (OptionsSaveErrorReporter)
            OptionsSaveErrorReporter(EFCreateError::ForFile(fileName_, error.what()));
    }
}

void Options::Save() const {
    lines_.SaveToFile(fileName_);
}

std::string Options::GetText(const std::string& key) const {
    return TExtStrList::UnescapeValue(lines_.GetExactKeyField(key, 0));
}

void Options::SetText(const std::string& key, const std::string& text) {
    lines_.SetExactKeyField(key, 2, TExtStrList::EscapeValue(text));
}

int Options::GetInt(const std::string& key) const {
    return DecimalToInt(GetText(key));
}

void Options::SetInt(const std::string& key, int value) {
    SetText(key, std::to_string(value));
}
