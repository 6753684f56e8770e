#pragma once
// The saved game as a replay keeps it: each table of the preference store's file ("prefs"
// and the others named) as an object of its keys and their values, whole numbers or text.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// What the file holds now; a table or a file that cannot be read is empty.
nlohmann::json readSavedGame(const std::filesystem::path& file, const std::vector<std::string>& tables);

// Makes a new store file holding exactly that (the file must not exist yet); false when it
// cannot be written.
bool writeSavedGame(const std::filesystem::path& file, const nlohmann::json& contents,
                    const std::vector<std::string>& tables);

}  // namespace velquor
