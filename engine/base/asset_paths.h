#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Where asset files (images, sounds, particle definitions) are looked up, in order.
class AssetPaths {
public:
    void setSearchDirs(std::vector<std::string> dirs) { m_dirs = std::move(dirs); }
    void addSearchDir(std::string dir) { m_dirs.push_back(std::move(dir)); }
    const std::vector<std::string>& searchDirs() const { return m_dirs; }
    /// Full path of the first existing file of that name, or nullopt. Names
    /// with a directory part or ".." are rejected: assets are flat file names.
    std::optional<std::string> resolve(const std::string& name) const;
    /// Reads the whole file, or nullopt.
    std::optional<std::string> readText(const std::string& name) const;

private:
    std::vector<std::string> m_dirs;
};

} // namespace engine
