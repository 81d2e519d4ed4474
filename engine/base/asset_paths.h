#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// Where asset files (images, sounds, particle definitions) are looked up, in order.
class AssetPaths {
public:
    void setSearchDirs(std::vector<std::string> dirs) {
        m_dirs = std::move(dirs);
        m_reported.clear();
    }
    void addSearchDir(std::string dir) { m_dirs.push_back(std::move(dir)); }
    const std::vector<std::string>& searchDirs() const { return m_dirs; }
    /// Full path of the first existing file of that name, or nullopt. Names
    /// with a directory part or ".." are rejected: assets are flat file names.
    std::optional<std::string> resolve(const std::string& name) const;
    /// The same in the subfolder `folder` (a flat name too) of each search folder: "2x" holds the
    /// images drawn at twice their design size.
    std::optional<std::string> resolveIn(const std::string& folder, const std::string& name) const;
    /// Reads the whole file, or nullopt.
    std::optional<std::string> readText(const std::string& name) const;

    /// True the first time it is asked about `problem` (say "particle file X")
    /// since the search folders were set: each broken asset is reported once.
    bool firstReport(const std::string& problem) const { return m_reported.insert(problem).second; }

private:
    std::vector<std::string> m_dirs;
    mutable std::set<std::string> m_reported;
};

} // namespace engine
