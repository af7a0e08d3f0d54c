#include "app/PackData.h"

#include <system_error>

#include "grid/LevelsDatabase.h"

namespace railslide::app {

namespace fs = std::filesystem;

std::string PackName(const fs::path& levels) {
    std::error_code ec;
    fs::path path = fs::absolute(levels, ec);
    if (ec) path = levels;
    path = path.lexically_normal();
    if (path.filename().empty()) path = path.parent_path();  // a folder written with a trailing '/'
    if (fs::is_directory(path, ec)) return path.filename().string();
    if (path.filename() == LevelsDatabase::DatabaseFileName) return path.parent_path().filename().string();
    return path.stem().string();
}

std::string PackFolderName(std::string_view name) {
    std::string folder;
    bool replaced = false;
    for (const char c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        if (kept) {
            if (replaced && !folder.empty()) folder += '-';
            replaced = false;
            if ((c == '.' || c == '-') && folder.empty()) continue;
            folder += c;
        } else {
            replaced = true;
        }
        if (folder.size() >= MaxPackFolderName) break;
    }
    if (folder.size() > MaxPackFolderName) folder.resize(MaxPackFolderName);
    while (!folder.empty() && (folder.back() == '.' || folder.back() == '-')) folder.pop_back();
    return folder.empty() ? "pack" : folder;
}

fs::path PackDataDir(const fs::path& dataDir, const fs::path& levels) {
    return dataDir / PacksFolder / PackFolderName(PackName(levels));
}

}  // namespace railslide::app
