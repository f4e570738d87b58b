#pragma once
// Identifiers of the events' origin: a random id made once per install and kept in the data
// folder, and a random id per run.

#include <filesystem>
#include <string>

namespace zd::analytics {

// A random (version 4) UUID in its usual 36-character text form.
std::string random_uuid();
bool is_uuid(const std::string& text);

// The id stored in the file, or a new one written there when the file is missing or holds
// anything else. If it cannot be written, the new id serves this run only.
std::string load_install_id(const std::filesystem::path& file);

}  // namespace zd::analytics
