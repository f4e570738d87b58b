#pragma once
// Finds where every component type is placed: in a scene, or in a template that a scene or a
// placed component instantiates (followed through templates that instantiate templates).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/content.h"

namespace zd::test {

// Each placed type with the first file it was found in ("scenes/2.json"), by type name.
using Placements = std::map<std::string, std::string>;

Placements placed_types(const Content& content);

// The templates the components of `desc` (and its children) name in their fields.
std::set<std::string> templates_named(const ObjectDesc& desc);

// Every registered type that can be created and is placed nowhere, by name.
std::vector<std::string> unplaced_types(const Placements& placed);

}  // namespace zd::test
