// The program's floors, read from its own source files: each folder of core/ and ui/
// includes only its own folder and lower floors, no files include each other in a loop,
// and no two headers share a file name, so an include always names the file it means.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace duvarin {
namespace {

namespace fs = std::filesystem;

// Lowest floor first. A folder may include its own folder and any folder on a lower
// floor; folders on one floor are peers and never include each other. core/ never
// includes ui/; ui/ may include any of core/.
using Floors = std::vector<std::vector<std::string>>;
const Floors kCoreFloors = {{"store"}, {"accounts"}, {"sales"},       {"inventory"}, {"agency"},
                            {"tax"},   {"reports"},  {"maintenance"}, {"network"}};
const Floors kUiFloors = {
    {"widgets"},
    {"pos", "inventory", "users", "settings", "agency", "reports", "taxes"},
    {"dashboard"},
    {"shell"},
};

const fs::path kTop = DUVARIN_SOURCE_DIR;

struct Include {
    std::string from;  // "core/sales/sale.cpp"
    std::string to;    // "core/store/db.h"
};

std::string from_top(const fs::path& p) { return p.lexically_relative(kTop).generic_string(); }

// Files under the top's folder `dir` whose extension is one of `exts`, from the top.
std::vector<std::string> files_under(const std::string& dir, const std::set<std::string>& exts) {
    std::vector<std::string> out;
    if (!fs::is_directory(kTop / dir)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(kTop / dir))
        if (entry.is_regular_file() && exts.contains(entry.path().extension().string()))
            out.push_back(from_top(entry.path()));
    return out;
}

std::vector<std::string> screen_and_logic_files() {
    std::vector<std::string> files = files_under("core", {".h", ".cpp"});
    for (std::string& f : files_under("ui", {".h", ".cpp"})) files.push_back(std::move(f));
    return files;
}

// Every `#include "core/…"` and `#include "ui/…"` in core/ and ui/.
const std::vector<Include>& project_includes() {
    static const std::vector<Include> all = [] {
        static const std::regex line(R"(^\s*#\s*include\s*"((core|ui)/[^"]+)\")");
        std::vector<Include> out;
        for (const std::string& file : screen_and_logic_files()) {
            std::ifstream in(kTop / file);
            std::smatch m;
            for (std::string text; std::getline(in, text);)
                if (std::regex_search(text, m, line)) out.push_back({file, m[1]});
        }
        return out;
    }();
    return all;
}

// "core/sales/sale.h" -> {"core", "sales"}.
std::pair<std::string, std::string> layer_and_folder(const std::string& path) {
    auto slash = path.find('/');
    auto next = path.find('/', slash + 1);
    return {path.substr(0, slash), path.substr(slash + 1, next - slash - 1)};
}

int floor_of(const Floors& floors, const std::string& folder) {
    for (std::size_t i = 0; i < floors.size(); ++i)
        for (const std::string& f : floors[i])
            if (f == folder) return static_cast<int>(i);
    return -1;
}

// Why an include breaks the floors; empty when it keeps them.
std::string floor_fault(const Include& inc) {
    auto [from_layer, from_folder] = layer_and_folder(inc.from);
    auto [to_layer, to_folder] = layer_and_folder(inc.to);
    if (from_layer == "core" && to_layer == "ui") return "the logic layer includes a screen file";
    if (from_layer != to_layer || from_folder == to_folder) return "";
    const Floors& floors = from_layer == "core" ? kCoreFloors : kUiFloors;
    int from = floor_of(floors, from_folder), to = floor_of(floors, to_folder);
    if (from < 0 || to < 0) return "a folder missing from the floors table";
    if (to == from) return "a peer folder on the same floor";
    if (to > from) return "a higher floor";
    return "";
}

void expect_floors_kept(const std::string& layer) {
    int checked = 0;
    for (const Include& inc : project_includes()) {
        if (layer_and_folder(inc.from).first != layer) continue;
        ++checked;
        std::string fault = floor_fault(inc);
        if (!fault.empty())
            ADD_FAILURE() << inc.from << " includes \"" << inc.to << "\": " << fault;
    }
    EXPECT_GT(checked, 100) << "too few includes found under " << (kTop / layer);
}

TEST(Layers, CoreFoldersIncludeOnlyTheirOwnOrLowerFloors) { expect_floors_kept("core"); }

TEST(Layers, UiFoldersIncludeOnlyTheirOwnOrLowerFloors) { expect_floors_kept("ui"); }

TEST(Layers, EveryFolderHasAFloor) {
    const std::pair<const char*, const Floors*> layers[] = {{"core", &kCoreFloors},
                                                            {"ui", &kUiFloors}};
    for (const auto& [layer, floors] : layers)
        for (const auto& entry : fs::directory_iterator(kTop / layer)) {
            if (!entry.is_directory()) continue;
            EXPECT_GE(floor_of(*floors, entry.path().filename().string()), 0)
                << from_top(entry.path()) << " is missing from the floors table";
        }
}

TEST(Layers, NoFilesIncludeEachOtherInALoop) {
    std::map<std::string, std::vector<std::string>> graph;
    for (const std::string& f : screen_and_logic_files()) graph[f];
    for (const Include& inc : project_includes())
        if (graph.contains(inc.to)) graph[inc.from].push_back(inc.to);

    enum class Mark { New, Open, Done };
    std::map<std::string, Mark> mark;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& file) {
        mark[file] = Mark::Open;
        path.push_back(file);
        for (const std::string& next : graph[file]) {
            if (mark[next] == Mark::Open) {
                std::string loop;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    loop += *it + " -> ";
                ADD_FAILURE() << "include loop: " << loop << next;
            } else if (mark[next] == Mark::New) {
                visit(next);
            }
        }
        path.pop_back();
        mark[file] = Mark::Done;
    };
    for (const auto& [file, edges] : graph)
        if (mark[file] == Mark::New) visit(file);
}

TEST(Layers, NoTwoHeadersShareAName) {
    std::map<std::string, std::vector<std::string>> by_name;
    for (const char* dir : {"core", "ui", "tests", "bench", "app", "tools"})
        for (const std::string& h : files_under(dir, {".h", ".hpp"}))
            by_name[fs::path(h).filename().string()].push_back(h);
    EXPECT_GT(by_name.size(), 100u);
    for (const auto& [name, paths] : by_name)
        if (paths.size() > 1) {
            std::string list;
            for (const std::string& p : paths) list += " " + p;
            ADD_FAILURE() << "headers named " << name << ":" << list;
        }
}

}  // namespace
}  // namespace duvarin
