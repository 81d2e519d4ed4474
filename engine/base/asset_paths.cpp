#include "engine/base/asset_paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool isFlatName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace

std::optional<std::string> AssetPaths::resolve(const std::string& name) const {
    if (!isFlatName(name))
        return std::nullopt;
    for (const std::string& dir : m_dirs) {
        const std::filesystem::path path = std::filesystem::path(dir.empty() ? "." : dir) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path.string();
    }
    return std::nullopt;
}

std::optional<std::string> AssetPaths::readText(const std::string& name) const {
    const auto path = resolve(name);
    if (!path)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return content.str();
}

} // namespace engine
