#pragma once

#include "engine/platform/app_identity.h"

#include <string>
#include <vector>

namespace engine {

/// Where a game's assets may be, in search order: `assets` next to the program, the identity's
/// folder relative to the program (a build tree, or an install anywhere), the install prefix, then
/// the XDG data folders.
std::vector<std::string> assetDirCandidates(const AppIdentity& identity);
/// The candidates that hold a finished asset folder (its marker file); empty = none anywhere.
std::vector<std::string> findAssetDirs(const AppIdentity& identity);

/// The save store's file in `dataDir` (empty: the per-user data folder), which is made if it does
/// not exist.
std::string storeFilePath(const AppIdentity& identity, const std::string& dataDir);

} // namespace engine
