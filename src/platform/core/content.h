#pragma once
// Content: the scenes and object templates under assets/, read as JSON, checked as a whole at
// start-up (a bad file stops the game with the file, object path and field named), and built
// into live objects.
//
// An object in a file:
//   {"name": "PausePanel", "tag": "Untagged", "layer": "UI", "active": false,
//    "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//    "components": [{"type": "Image", "enabled": true, "color": [1,1,1,0.5]}],
//    "children": [...]}
// or an instance of a template: {"template": "ui/button", "name": "Start", "position": [...],
// "overrides": {"Label": {"Text": {"text": "GO"}}}} (paths below the instance; "" is itself).
// Component fields are the keys other than "type" and "enabled" (or a nested "fields" object).
// References to objects are paths from the file's roots ("Canvas/PausePanel"); inside a
// template the first name is the template's root.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/core/shared_list.h"

namespace zd {

class Engine;
class Object;

// A content file that cannot be used: names the file, the object and the field.
struct ContentError : std::runtime_error {
    ContentError(std::string file, std::string object, std::string field, std::string message);
    std::string file, object, field;
};

// One field of a component as content sets it.
struct FieldSetting {
    const FieldInfo* field = nullptr;
    std::shared_ptr<const FieldValue> value;
};

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSetting> fields;  // ordered by field name, each field once

    // Sets a field's value, replacing one set before.
    void set(const FieldInfo& field, std::shared_ptr<const FieldValue> value);
    const FieldValue* find(std::string_view name) const;
    // The value as scene data; null when the content leaves the field unset.
    Value json(std::string_view name) const;
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    SharedList<ComponentDesc> components;
    SharedList<ObjectDesc> children;
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> roots;
};

// Project-wide settings of the content: scenes, the first scene, layer names.
struct ProjectDesc {
    std::string first_scene;
    std::vector<std::string> scenes;
    std::map<int, std::string> layers;
};

class Content {
public:
    // Reads and checks everything under `assets_dir` (project.json, scenes/, templates/).
    // Throws ContentError on the first problem.
    void load(const std::filesystem::path& assets_dir);
    // Adds content built in code (tests, tools).
    void add_template(std::string name, ObjectDesc desc);
    void add_scene(SceneDesc scene);
    // Checks every component field of every loaded file.
    void validate() const;

    // A template read again from its file when it was too large to keep since start-up.
    const ObjectDesc* find_template(std::string_view name) const;
    // Whether a template of that name exists, without reading it.
    bool has_template(std::string_view name) const;
    std::string template_file(std::string_view name) const;
    const SceneDesc* find_scene(std::string_view name) const;
    std::vector<std::string> scene_names() const;
    const ProjectDesc& project() const { return project_; }
    int layer_index(std::string_view name) const;  // -1 when unknown
    std::string layer_name(int index) const;

    // Parses one object description (used by the loader and by tests).
    ObjectDesc parse_object(const Value& j, const std::string& file, const std::string& at) const;

    // Builds a live hierarchy from a description; references are resolved inside it.
    Object* build(Engine& engine, const ObjectDesc& desc, Object* parent, const std::string& file);
    // Builds every root of a scene into the engine's active scene.
    void build_scene(Engine& engine, const SceneDesc& scene);
    // Copies a live hierarchy, with references inside it pointing into the copy.
    Object* clone(Engine& engine, const Object& original, Object* parent);

private:
    void load_templates(const std::filesystem::path& dir);
    void apply_overrides(ObjectDesc& d, const Value& overrides, const std::string& file,
                         const std::string& here) const;
    void parse_components(ObjectDesc& d, const Value& list, const std::string& file,
                          const std::string& here) const;
    void validate_tree(const std::vector<ObjectDesc>& roots, const std::string& file) const;
    std::vector<Object*> build_roots(Engine& engine, const std::vector<ObjectDesc>& roots,
                                     Object* parent, const std::string& file);

    ProjectDesc project_;
    mutable std::map<std::string, ObjectDesc, std::less<>> templates_;
    mutable std::set<std::string, std::less<>> on_demand_;  // checked, read again when used
    std::map<std::string, std::string, std::less<>> template_files_;
    std::map<std::string, SceneDesc, std::less<>> scenes_;
};

}  // namespace zd
