// The floors of the sources: every quoted include names its file from the
// project's root, and comes from the file's own folder or from one that the
// README's layout table lets that folder include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = HWF_SOURCE_DIR;

struct Floor {
    std::set<std::string> includes; // the folders it may include besides its own
    bool everything = false;
};
using Layout = std::map<std::string, Floor>; // by folder ("app/") or file ("app/main.cpp")

std::vector<std::string> quoted(const std::string& cell)
{
    std::vector<std::string> names;
    static const std::regex name("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

std::vector<std::string> cells(const std::string& row)
{
    std::vector<std::string> out;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|'))
        out.push_back(cell);
    return out;
}

// The rows of the table under "## Layout": | folder | may include | what it holds |.
Layout layoutOf(std::istream& readme)
{
    Layout layout;
    std::string line;
    bool inSection = false;
    while (std::getline(readme, line)) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## Layout";
        if (!inSection || line.rfind("| `", 0) != 0)
            continue;
        const std::vector<std::string> row = cells(line);
        if (row.size() < 3)
            continue;
        Floor floor;
        floor.everything = row[1].find("everything") != std::string::npos;
        for (const std::string& folder : quoted(row[1]))
            floor.includes.insert(folder);
        for (const std::string& folder : quoted(row[0]))
            layout[folder] = floor;
    }
    return layout;
}

// The row a path belongs to: the longest folder or file of the table that
// starts it; empty when none does.
std::string rowOf(const Layout& layout, const std::string& path)
{
    std::string best;
    for (const auto& [name, floor] : layout)
        if (path.rfind(name, 0) == 0 && name.size() > best.size())
            best = name;
    return best;
}

struct Include {
    std::string file, target;
    int line;
};

std::vector<std::string> sources()
{
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name.front() == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".h" || ext == ".cpp"))
            found.push_back(fs::relative(it->path(), kRoot).generic_string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<Include> includesOf(const std::string& file)
{
    std::vector<Include> out;
    std::ifstream in(kRoot / file);
    static const std::regex include(R"(^\s*#\s*(?:include|define\s+HWY_TARGET_INCLUDE)\s+"([^"]+)\")");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (std::regex_search(line, m, include))
            out.push_back({ file, m[1], number });
    }
    return out;
}

// What is wrong with the sources against the layout, one line a fault.
std::vector<std::string> faults(const Layout& layout, const std::vector<std::string>& files,
                                const std::function<std::vector<Include>(const std::string&)>& includes)
{
    std::vector<std::string> wrong;
    for (const std::string& file : files) {
        const std::string row = rowOf(layout, file);
        if (row.empty()) {
            wrong.push_back(file + ": its folder has no row in the layout table");
            continue;
        }
        const Floor& floor = layout.at(row);
        for (const Include& i : includes(file)) {
            const std::string where = file + ":" + std::to_string(i.line) + ": \"" + i.target + "\"";
            if (i.target.size() > 4 && i.target.compare(i.target.size() - 4, 4, ".moc") == 0)
                continue; // made by the build
            if (!fs::is_regular_file(kRoot / i.target)) {
                wrong.push_back(where + " does not name a file from the project's root");
                continue;
            }
            const std::string from = rowOf(layout, i.target);
            if (from != row && !floor.everything && !floor.includes.count(from))
                wrong.push_back(where + " is in " + (from.empty() ? "no floor" : from) + ", which " + row + " may not include");
        }
    }
    return wrong;
}

Layout projectLayout()
{
    std::ifstream readme(kRoot / "README.md");
    return layoutOf(readme);
}

TEST(Layers, EveryIncludeKeepsToTheReadmesTable)
{
    const Layout layout = projectLayout();
    ASSERT_GE(layout.size(), 12u) << "the layout table was not found in the README";
    std::string report;
    for (const std::string& fault : faults(layout, sources(), includesOf))
        report += fault + "\n";
    EXPECT_EQ(report, "");
}

TEST(Layers, EveryRowOfTheTableIsInTheSources)
{
    for (const auto& [name, floor] : projectLayout()) {
        EXPECT_TRUE(fs::exists(kRoot / name)) << name;
        for (const std::string& other : floor.includes)
            EXPECT_TRUE(fs::is_directory(kRoot / other)) << name << " may include " << other;
    }
}

// The check itself: a folder reaching up, one reaching sideways, a bare
// name and a file of no floor are all caught; what the table allows is not.
TEST(Layers, ForbiddenIncludesAreFound)
{
    std::istringstream table("## Layout\n| folder | may include | what |\n|---|---|---|\n"
                             "| `hydrogen/` | — | engine |\n| `app/` | `hydrogen/` | window |\n"
                             "| `app/main.cpp` | everything | entry |\n| `cli/` | `hydrogen/` | commands |\n");
    const Layout layout = layoutOf(table);
    ASSERT_EQ(layout.size(), 4u);
    const std::map<std::string, std::vector<std::string>> files {
        { "hydrogen/State.h", { "app/Unit1.h" } },           // up
        { "app/Unit1.cpp", { "hydrogen/State.h", "cli/CommandLine.h", "Unit1.h" } }, // sideways, bare
        { "app/main.cpp", { "cli/CommandLine.h" } },          // allowed
        { "cli/CommandLine.cpp", { "hydrogen/State.h", "README.md" } }, // README.md: no floor
        { "explorer/model/FileNames.cpp", {} },               // no row
    };
    std::vector<std::string> names;
    for (const auto& [file, targets] : files)
        names.push_back(file);
    const auto wrong = faults(layout, names, [&](const std::string& file) {
        std::vector<Include> out;
        for (const std::string& target : files.at(file))
            out.push_back({ file, target, 1 });
        return out;
    });
    std::string all;
    for (const std::string& w : wrong)
        all += w + "\n";
    EXPECT_EQ(wrong.size(), 5u) << all;
    for (const char* expected : { "hydrogen/State.h:1: \"app/Unit1.h\"", "app/Unit1.cpp:1: \"cli/CommandLine.h\"",
                                  "app/Unit1.cpp:1: \"Unit1.h\" does not name", "cli/CommandLine.cpp:1: \"README.md\" is in no floor",
                                  "explorer/model/FileNames.cpp: its folder has no row" })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
}

} // namespace
