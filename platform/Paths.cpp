/*
 * Turns the game's file names into real paths by walking them one component at a time. ResolvePath
 * extends its result step by step and asks FindEntry which entry of the folder reached so far each
 * component stands for.
 */
#include "platform/Paths.h"

#include "platform/Win1252.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The entry of folder `dir` named `component`, matched exactly first and then regardless of case.
// Empty when there is none.
std::string FindEntry(const std::filesystem::path& dir, const std::string& component) {
    std::error_code ec;
    if (std::filesystem::exists(dir / component, ec))
        return component;
    std::vector<std::string> matches;
    // A folder that cannot be read sets ec, which ends the loop, so the names found until then
    // decide.
    for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (CompareIgnoringCase(name, component, Folding::Ascii) == 0)
            matches.push_back(std::move(name));
    }
    if (matches.empty())
        return {};
    // Directory order is unspecified; taking the smallest name keeps the choice stable: "DATEN"
    // finds "Daten" before "daten".
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::filesystem::path ResolvePath(std::string_view systemPath) {
    std::filesystem::path result;
    size_t pos = 0;
    if (!systemPath.empty() && (systemPath[0] == '/' || systemPath[0] == '\\')) {
        result = "/";
        pos = 1;
    }
    bool searching = true;
    while (pos <= systemPath.size()) {
        size_t end = systemPath.find_first_of("\\/", pos);
        if (end == std::string_view::npos)
            end = systemPath.size();
        std::string component(systemPath.substr(pos, end - pos));
        pos = end + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            result /= component;
            continue;
        }
        if (searching) {
            std::string found = FindEntry(result, component);
            // Below a missing component nothing can be matched, so the remaining names are
            // appended without looking at the disk.
            if (found.empty())
                searching = false;
            else
                component = std::move(found);
        }
        result /= component;
    }
    return result.empty() ? std::filesystem::path(".") : result;
}
