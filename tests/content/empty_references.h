#pragma once
// Finds the object, component, template and asset references that content leaves empty: a
// reference field (or an entry of a list of references) that a scene or template does not set.

#include <string>
#include <vector>

#include "platform/core/content.h"

namespace zd::test {

struct EmptyReference {
    std::string file;
    std::string object;  // path from the file's roots
    std::string field;   // "Type.field" or "Type.field[i]"
};

std::vector<EmptyReference> empty_references(const std::vector<ObjectDesc>& roots,
                                             const std::string& file);

// Every template file under `templates_dir`, by the name content gives it ("hud/pause_panel").
std::vector<std::string> template_names(const std::filesystem::path& templates_dir);

}  // namespace zd::test
