#pragma once

#include "engine/platform/app_identity.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SqliteStore;

/// The user's home folder: `HOME` when it is an absolute path, else the account's home in the
/// password database (when absolute); empty when neither is.
std::string homeFolder();
/// The user's data folder by the XDG rules: `XDG_DATA_HOME` when it is an absolute path (a relative
/// one is ignored), else `.local/share` in the home folder; empty without a home.
std::string userDataFolder();

/// Where a game's assets may be, in search order: `assets` next to the program, the identity's
/// folder relative to the program (a build tree, or an install anywhere), the install prefix, then
/// the XDG data folders.
std::vector<std::string> assetDirCandidates(const AppIdentity& identity);
/// The candidates that hold a finished asset folder (its marker file); empty = none anywhere.
std::vector<std::string> findAssetDirs(const AppIdentity& identity);

/// The save store's file in `dataDir` (empty: the identity's folder in the user's data folder, made
/// private), which is made if it does not exist; empty when there is no home for the default.
std::string storeFilePath(const AppIdentity& identity, const std::string& dataDir);
/// The save store at storeFilePath(). Never in the current folder: with no home, one log line says
/// so and the store keeps its values in memory only, as for a folder that cannot be written.
std::unique_ptr<SqliteStore> openStore(const AppIdentity& identity, const std::string& dataDir);

} // namespace engine
