/*
 * Turns the project's JSON files into descriptions, checks them, and builds live objects from
 * them. load() reads the project file, converts templates before the scenes that instance them,
 * and then validates every reference against the descriptions alone. Building makes the whole tree
 * detached, assigns its fields, and only then attaches and activates it; clone() follows the same
 * order from a live object. Bad content throws a ContentError while loading, but is logged and
 * passed over when it turns up during building. Large templates are checked at the start and
 * converted again on first use.
 */
#include "platform/core/content.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/base/files.h"
#include "platform/base/json_depth.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zd {
namespace fs = std::filesystem;

// Empty parts are left out, so a full message reads: a.json: object "Car/Wheel", field
// "Body.mass": text. The base class is initialised first, so the strings are still whole when the
// message is made and are moved into the members afterwards.
ContentError::ContentError(std::string f, std::string o, std::string fld, std::string message)
    : std::runtime_error(f + (o.empty() ? "" : ": object \"" + o + "\"") +
                         (fld.empty() ? "" : ", field \"" + fld + "\"") + ": " + message),
      file(std::move(f)),
      object(std::move(o)),
      field(std::move(fld)) {}

namespace {

// Deep enough for any hierarchy an editor makes (the shipped scenes nest 18 levels), shallow
// enough that the loader's recursion through children and values stays far from the stack's end.
constexpr int kMaxContentDepth = 256;

Value read_json(const fs::path& file) {
    // Parsed from memory: the parser reads a stream a character at a time, several times slower.
    std::string error;
    const auto read = read_regular_file(file, error);
    if (!read) throw ContentError(file.string(), "", "", error);
    const std::string& text = *read;
    // Checked before parsing, since parse_object() and for_each_instance() go one call deeper for
    // each nested object.
    if (!json_depth_within(text, kMaxContentDepth))
        throw ContentError(file.string(), "", "",
                           "nests deeper than " + std::to_string(kMaxContentDepth) + " levels");
    try {
        return Value::parse(text);
    } catch (const Value::exception& e) {
        throw ContentError(file.string(), "", "", std::string("is not valid JSON: ") + e.what());
    }
}

// Templates this large (the levels) are not kept from the start-up check: they are read again
// when first built, so that only the levels played are held.
constexpr std::uintmax_t kKeptTemplateBytes = 16 << 10;

// The limit is 16384 bytes, and a file of exactly that size is still kept. When the size cannot be
// read, the template counts as small and stays in memory.
bool read_again_when_used(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return !ec && size > kKeptTemplateBytes;
}

// Gives "Car" at the top and "Car/Wheel" below it, the same form that references and overrides
// use.
std::string child_path(const std::string& at, const std::string& name) {
    return at.empty() ? name : at + "/" + name;
}

// Checks references against the description tree of one file, before anything is built.
class DescResolver final : public RefResolver {
public:
    DescResolver(const std::vector<ObjectDesc>& roots, const Content& content)
        : roots_(roots), content_(content) {}
    // No live object exists during the check, so `out` stays null and only the return value
    // carries the answer.
    bool object(std::string_view path, Object*& out) override {
        out = nullptr;
        return find(path) != nullptr;
    }
    // As with object(), success leaves `out` null; a caller must go by the returned bool.
    bool component(std::string_view path, const TypeInfo& type, Component*& out) override {
        out = nullptr;
        const ObjectDesc* d = find(path);
        if (!d) return false;
        for (const auto& c : d->components)
            if (c.type->is_a(type)) return true;
        return false;
    }
    bool template_exists(std::string_view name) override { return content_.has_template(name); }

private:
    // Walks one name at a time: for "Car/Wheel" it looks up "Car" among the roots, then "Wheel"
    // among that one's children. An empty path finds nothing.
    const ObjectDesc* find(std::string_view path) const {
        const ObjectDesc* found = nullptr;
        while (!path.empty()) {
            auto slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            found = found ? named(found->children, part) : named(roots_, part);
            if (!found) return nullptr;
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return found;
    }
    template <class List>
    static const ObjectDesc* named(const List& level, std::string_view name) {
        // Among siblings of the same name the first one wins.
        for (const auto& d : level)
            if (d.name == name) return &d;
        return nullptr;
    }
    // Held by reference, so the list must outlive the resolver; validate_tree() keeps both within
    // one call.
    const std::vector<ObjectDesc>& roots_;
    const Content& content_;
};

// Resolves references against the objects of one build.
class BuildResolver final : public RefResolver {
public:
    BuildResolver(const std::vector<Object*>& roots, const Content& content)
        : roots_(roots), content_(content) {}
    bool object(std::string_view path, Object*& out) override {
        out = find(path);
        return out != nullptr;
    }
    bool component(std::string_view path, const TypeInfo& type, Component*& out) override {
        Object* o = find(path);
        out = o ? o->get_component(type) : nullptr;
        return out != nullptr;
    }
    bool template_exists(std::string_view name) override { return content_.has_template(name); }

private:
    // Looks only at the roots of this build, so two instances built separately from one template
    // each bind to their own objects. The first root with a matching name decides; a later one of
    // the same name is not tried.
    Object* find(std::string_view path) const {
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (Object* r : roots_)
            if (r->name() == first)
                return slash == std::string_view::npos ? r : r->find_child(path.substr(slash + 1));
        return nullptr;
    }
    const std::vector<Object*>& roots_;
    const Content& content_;
};

// parse_object() refuses any other key, so that a misspelt one is reported. A new object key has
// to be added here as well as read there.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",  "tag",        "layer",    "active",   "position", "rotation",
    "scale", "components", "children", "template", "overrides"};

// Calls `visit` with the template name of every instance in an object's tree.
template <class F>
void for_each_instance(const Value& j, F&& visit) {
    // Malformed parts are passed over in silence here, because parse_object() goes over the same
    // JSON next and reports them with their place.
    if (!j.is_object()) return;
    if (auto t = j.find("template"); t != j.end() && t->is_string()) visit(t->get<std::string>());
    if (auto c = j.find("children"); c != j.end() && c->is_array())
        for (const auto& child : *c) for_each_instance(child, visit);
}

// Reads one component field of content into its typed value.
void read_field(ComponentDesc& cd, const std::string& key, const Value& value,
                const std::string& file, const std::string& here) {
    const FieldInfo* f = cd.type->find_field(key);
    // A field that is described but has no reader is refused just like an unknown one.
    if (!f || !f->read)
        throw ContentError(file, here, cd.type->name + "." + key,
                           "the component has no such field");
    // Errors from the reader know nothing of where the value stood; they are thrown again with the
    // file, the object's path and "Type.field".
    try {
        cd.set(*f, f->read(value));
    } catch (const std::exception& e) {
        throw ContentError(file, here, cd.type->name + "." + key, e.what());
    }
}

// The object at `path` below `root` ("" is the root itself).
ObjectDesc* find_desc(ObjectDesc& root, std::string_view path) {
    ObjectDesc* at = &root;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        ObjectDesc* next = nullptr;
        // The first child of that name is taken, which agrees with how DescResolver picks among
        // siblings.
        for (auto& c : at->children.edit())
            if (c.name == part) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

// ---- descriptions --------------------------------------------------------------------------

void ComponentDesc::set(const FieldInfo& field, std::shared_ptr<const FieldValue> value) {
    // Keeps the settings sorted by field name with one entry for each. Setting "radius" between
    // "mass" and "speed" inserts it there; setting "mass" again replaces its value, which is how
    // an override wins over its template.
    auto at = std::lower_bound(
        fields.begin(), fields.end(), field.name,
        [](const FieldSetting& s, const std::string& name) { return s.field->name < name; });
    if (at != fields.end() && at->field->name == field.name)
        at->field = &field;
    else
        at = fields.insert(at, FieldSetting{&field, nullptr});
    // insert returned the position of the new entry, so this line serves both branches.
    at->value = std::move(value);
}

// The pointer belongs to the setting and is good only until that field is set again or the
// description goes away. Null means the field was not set.
const FieldValue* ComponentDesc::find(std::string_view name) const {
    for (const FieldSetting& s : fields)
        if (s.field->name == name) return s.value.get();
    return nullptr;
}

Value ComponentDesc::json(std::string_view name) const {
    const FieldValue* v = find(name);
    // A field that is not set comes back as JSON null.
    return v ? v->to_json() : Value();
}

// ---- reading -------------------------------------------------------------------------------

void Content::load(const fs::path& assets_dir) {
    const fs::path project_file = assets_dir / "project.json";
    Value project = read_json(project_file);
    try {
        project_.first_scene = project.at("first_scene").get<std::string>();
        for (const auto& s : project.at("scenes")) project_.scenes.push_back(s.get<std::string>());
        // JSON keys are text, so "8" becomes layer 8 here. A key that does not begin with a number
        // makes stoi throw, and the catch below reports it for the project file.
        if (project.contains("layers"))
            for (auto& [k, v] : project["layers"].items()) project_.layers[std::stoi(k)] = v;
    } catch (const std::exception& e) {
        throw ContentError(project_file.string(), "", "", e.what());
    }

    // Must follow the layers and precede the scenes: parse_object() looks up layer names and
    // templates while it converts.
    load_templates(assets_dir / "templates");
    for (const auto& scene : project_.scenes) {
        const fs::path file = assets_dir / "scenes" / (scene + ".json");
        Value j = read_json(file);
        SceneDesc desc;
        desc.name = scene;
        desc.file = file.string();
        if (!j.contains("objects") || !j["objects"].is_array())
            throw ContentError(desc.file, "", "objects", "a scene needs a list \"objects\"");
        for (const auto& o : j["objects"]) desc.roots.push_back(parse_object(o, desc.file, ""));
        scenes_[scene] = std::move(desc);
    }
    // Tested after the loop, when scenes_ holds every scene of the list.
    if (!scenes_.count(project_.first_scene))
        throw ContentError(project_file.string(), "", "first_scene",
                           "names no scene of the list \"scenes\"");
    // Runs last, once all the descriptions it walks are in place.
    validate();
}

// Templates come first (scenes and other templates instance them). Each file is read when its
// template is converted and its JSON dropped right after, so that the documents of all the
// templates are never held at once; an instance expands a template of any file by converting
// that one first. A large template is checked on its own and dropped at once; it is read again
// when first used (see find_template).
void Content::load_templates(const fs::path& dir) {
    if (fs::is_directory(dir))
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.path().extension() != ".json") continue;
            // The name is the path below the folder without its extension: props/cone.json becomes
            // "props/cone", with forward slashes on every platform.
            std::string name = fs::relative(e.path(), dir).replace_extension().generic_string();
            template_files_[name] = e.path().string();
        }

    // The names whose conversion has begun but not ended. Meeting one again means a cycle: a
    // instances b, b instances a, and the second visit to a throws instead of recursing without
    // end.
    std::set<std::string, std::less<>> parsing;
    std::function<void(const std::string&)> parse_template = [&](const std::string& name) {
        // A template may be reached both from the loop below and through an instance; whichever
        // comes second has nothing to do.
        if (templates_.count(name) || on_demand_.count(name)) return;
        const std::string& file = template_files_.find(name)->second;
        if (parsing.count(name)) throw ContentError(file, "", "template", "instances itself");
        parsing.insert(name);
        const Value json = read_json(file);
        // Instances inside are parsed through parse_object, which needs them loaded first.
        for_each_instance(json, [&](const std::string& t) {
            // An unknown name is skipped, since parse_object() reports it together with the object
            // that uses it.
            if (template_files_.count(t)) parse_template(t);
        });
        ObjectDesc desc = parse_object(json, file, "");
        if (read_again_when_used(file)) {
            // Checked now because validate() walks only templates_, where this one is not kept.
            // Names of templates still to be converted already count as existing, as
            // template_files_ was filled beforehand.
            validate_tree({desc}, file);
            // If another template or a scene instances this one, find_template() reads it again
            // during loading and it then stays in templates_.
            on_demand_.insert(name);
        } else {
            templates_[name] = std::move(desc);
        }
        parsing.erase(name);
    };
    for (const auto& [name, file] : template_files_) parse_template(name);
}

void Content::add_template(std::string name, ObjectDesc desc) {
    // Content added from code has no file; the bracketed name takes the place of a path in error
    // messages. It also makes has_template() find it. Adding a name again replaces the earlier
    // template.
    template_files_[name] = "<" + name + ">";
    templates_[std::move(name)] = std::move(desc);
}

void Content::add_scene(SceneDesc scene) {
    if (scene.file.empty()) scene.file = "<" + scene.name + ">";
    auto name = scene.name;
    scenes_[name] = std::move(scene);
}

// Converts one object and, by recursion, its children. An instance starts as a copy of its
// template; the keys present then replace single values, while listed components and children are
// added to the template's own. `at` is the parent's path, empty for a root.
ObjectDesc Content::parse_object(const Value& j, const std::string& file,
                                 const std::string& at) const {
    if (!j.is_object()) throw ContentError(file, at, "", "an object must be a JSON object");
    ObjectDesc d;
    if (j.contains("template")) {
        if (!j["template"].is_string())
            throw ContentError(file, at, "template", "expected a template name");
        const ObjectDesc* t = find_template(j["template"].get<std::string>());
        if (!t)
            throw ContentError(file, at, "template",
                               "no template \"" + j["template"].get<std::string>() + "\"");
        // A copy, so that changes made to the instance leave the template as it is.
        d = *t;
    }
    auto name_it = j.find("name");
    if (name_it != j.end()) {
        if (!name_it->is_string()) throw ContentError(file, at, "name", "expected a text");
        d.name = *name_it;
    }
    // Tested after the template is copied: an instance may leave its name out and keep the
    // template's.
    if (d.name.empty()) throw ContentError(file, at, "name", "every object needs a name");
    // The slash separates names in paths, so an object with one in its name could never be
    // reached.
    if (d.name.find('/') != std::string::npos)
        throw ContentError(file, at, "name", "a name cannot hold \"/\"");
    const std::string here = child_path(at, d.name);
    for (auto& [key, value] : j.items())
        if (!kObjectKeys.count(key)) throw ContentError(file, here, key, "unknown object key");

    RefResolver* none = &no_refs();
    try {
        // Keys that are absent leave the template's value, or the default for a plain object.
        if (j.contains("tag")) FieldTraits<std::string>::from_json(j["tag"], d.tag, *none);
        if (j.contains("active")) FieldTraits<bool>::from_json(j["active"], d.active, *none);
        if (j.contains("position")) FieldTraits<Vec3>::from_json(j["position"], d.position, *none);
        if (j.contains("rotation")) FieldTraits<Quat>::from_json(j["rotation"], d.rotation, *none);
        if (j.contains("scale")) FieldTraits<Vec3>::from_json(j["scale"], d.scale, *none);
    } catch (const FieldError& e) {
        throw ContentError(file, here, "", e.what());
    }
    if (j.contains("layer")) {
        const Value& l = j["layer"];
        // 0 and 31 are accepted, 32 and -1 are not. Any other value must be a text that
        // layer_index() knows.
        if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32)
            d.layer = l;
        else if (l.is_string() && layer_index(l.get<std::string>()) >= 0)
            d.layer = layer_index(l.get<std::string>());
        else
            throw ContentError(file, here, "layer", "expected a layer number 0-31 or a layer name");
    }
    // The order matters from here on: overrides come last, so they can reach components and
    // children added by the instance as well as those of the template.
    if (j.contains("components")) parse_components(d, j["components"], file, here);
    if (j.contains("children")) {
        if (!j["children"].is_array())
            throw ContentError(file, here, "children", "expected a list");
        // The path passed on ends in this object's name, so an error deep in the tree names every
        // level above it.
        for (const auto& c : j["children"]) d.children.push_back(parse_object(c, file, here));
    }
    if (j.contains("overrides")) apply_overrides(d, j["overrides"], file, here);
    return d;
}

void Content::parse_components(ObjectDesc& d, const Value& list, const std::string& file,
                               const std::string& here) const {
    if (!list.is_array()) throw ContentError(file, here, "components", "expected a list");
    for (const auto& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            throw ContentError(file, here, "components", "each component needs a \"type\"");
        ComponentDesc cd;
        const std::string type = c["type"];
        cd.type = TypeRegistry::instance().find(type);
        // A type that is registered but cannot be created is refused here, which lets
        // build_roots() call create without testing it.
        if (!cd.type || !cd.type->create)
            throw ContentError(file, here, "type", "no component type \"" + type + "\"");
        for (auto& [key, value] : c.items()) {
            // {"type": "T", "speed": 3} and {"type": "T", "fields": {"speed": 3}} mean the same. A
            // field that is itself called "type", "enabled" or "fields" can be set only in the
            // second form.
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    throw ContentError(file, here, type + ".enabled", "expected true or false");
                cd.enabled = value;
            } else if (key == "fields") {
                for (auto& [fk, fv] : value.items()) read_field(cd, fk, fv, file, here);
            } else {
                read_field(cd, key, value, file, here);
            }
        }
        // Always a further component, even if the template has one of this type; changing that one
        // takes an override.
        d.components.push_back(std::move(cd));
    }
}

// An instance's changes to its template: {"Child/Path": {"Type": {"field": value}}}, "" for the
// instance's own object. Their references resolve in the file that holds the instance.
void Content::apply_overrides(ObjectDesc& d, const Value& overrides, const std::string& file,
                              const std::string& here) const {
    if (!overrides.is_object()) throw ContentError(file, here, "overrides", "expected an object");
    for (auto& [path, by_type] : overrides.items()) {
        // A path that leads nowhere is an error, so renaming an object in a template shows up in
        // the instances that change it.
        ObjectDesc* target = find_desc(d, path);
        const std::string where = path.empty() ? here : here + "/" + path;
        if (!target) throw ContentError(file, where, "overrides", "no such object in the instance");
        if (!by_type.is_object())
            throw ContentError(file, where, "overrides", "expected an object");
        for (auto& [type, fields] : by_type.items()) {
            // With a boolean, "active" switches the object itself; with anything else it is looked
            // up as a component type like the other keys.
            if (type == "active" && fields.is_boolean()) {
                target->active = fields;
                continue;
            }
            ComponentDesc* component = nullptr;
            // The loop does not stop at a match, so with several components of one type the last
            // is changed. The type's own name must match; a base type's name does not.
            for (auto& c : target->components.edit())
                if (c.type->name == type) component = &c;
            if (!component)
                throw ContentError(file, where, type,
                                   "the instance has no such component to change");
            if (!fields.is_object()) throw ContentError(file, where, type, "expected an object");
            for (auto& [field, value] : fields.items())
                read_field(*component, field, value, file, where);
        }
    }
}

// ---- checking ------------------------------------------------------------------------------

void Content::validate() const {
    // The template becomes the single root of its tree, so paths are looked up from its own name
    // down.
    for (const auto& [name, desc] : templates_) validate_tree({desc}, template_file(name));
    for (const auto& [name, scene] : scenes_) validate_tree(scene.roots, scene.file);
}

void Content::validate_tree(const std::vector<ObjectDesc>& roots, const std::string& file) const {
    DescResolver resolver(roots, *this);
    // A std::function because the lambda has to call itself for the children.
    std::function<void(const ObjectDesc&, const std::string&)> check = [&](const ObjectDesc& d,
                                                                           const std::string& at) {
        const std::string here = child_path(at, d.name);
        for (const auto& c : d.components)
            for (const FieldSetting& setting : c.fields) {
                try {
                    // The check only compares the value with the descriptions; whatever it throws
                    // is given the file, the object's path and the field.
                    setting.field->check(*setting.value, resolver);
                } catch (const std::exception& e) {
                    throw ContentError(file, here, c.type->name + "." + setting.field->name,
                                       e.what());
                }
            }
        for (const auto& child : d.children) check(child, here);
    };
    // Roots have no parent, so their paths begin with their own names.
    for (const auto& r : roots) check(r, "");
}

// ---- look-ups ------------------------------------------------------------------------------

const ObjectDesc* Content::find_template(std::string_view name) const {
    if (auto it = templates_.find(name); it != templates_.end()) return &it->second;
    auto waiting = on_demand_.find(name);
    if (waiting == on_demand_.end()) return nullptr;
    // Checked at start-up; a file changed since then reports and builds nothing.
    const std::string file = template_file(name);
    // Removed before parsing, so a failed read is logged once and later requests just return null.
    // It also means that a file which has come to instance itself finds no template instead of
    // recursing.
    on_demand_.erase(waiting);
    try {
        ObjectDesc desc = parse_object(read_json(file), file, "");
        return &templates_.emplace(std::string(name), std::move(desc)).first->second;
    } catch (const std::exception& e) {
        log_error(e.what());
        return nullptr;
    }
}

bool Content::has_template(std::string_view name) const {
    // Answers from the names alone and reads nothing, so it is also true for a large template that
    // is still waiting to be converted.
    return templates_.count(name) || template_files_.count(name);
}

std::string Content::template_file(std::string_view name) const {
    auto it = template_files_.find(name);
    // An unknown name is returned as it is, so an error message still has something to show.
    return it == template_files_.end() ? std::string(name) : it->second;
}

const SceneDesc* Content::find_scene(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

std::vector<std::string> Content::scene_names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : scenes_) out.push_back(name);
    return out;
}

int Content::layer_index(std::string_view name) const {
    for (const auto& [i, n] : project_.layers)
        if (n == name) return i;
    // Only reached when the project names no layer "Default"; if it gives that name to layer 3,
    // the answer is 3. -1 means there is no such layer.
    if (name == "Default") return 0;
    return -1;
}

std::string Content::layer_name(int index) const {
    auto it = project_.layers.find(index);
    if (it != project_.layers.end()) return it->second;
    // The counterpart of layer_index(): layer 0 is "Default" unless the project names it, and
    // other unnamed layers give an empty text.
    return index == 0 ? "Default" : std::string();
}

// ---- building ------------------------------------------------------------------------------

Object* Content::build(Engine& engine, const ObjectDesc& desc, Object* parent,
                       const std::string& file) {
    // The copied description lives until this call returns, which is long enough: build_roots()
    // keeps no pointer into it afterwards.
    auto roots = build_roots(engine, {desc}, parent, file);
    return roots.empty() ? nullptr : roots.front();
}

void Content::build_scene(Engine& engine, const SceneDesc& scene) {
    build_roots(engine, scene.roots, nullptr, scene.file);
}

std::vector<Object*> Content::build_roots(Engine& engine, const std::vector<ObjectDesc>& roots,
                                          Object* parent, const std::string& file) {
    // 1. Objects and components, detached: nothing is awake yet.
    std::vector<Object*> built;
    // Points into `roots`, which therefore must not change until the fields have been assigned
    // below.
    std::vector<std::pair<const ComponentDesc*, Component*>> pending;
    std::function<Object*(const ObjectDesc&)> make = [&](const ObjectDesc& d) {
        Object* o = engine.create_detached(d.name);
        o->set_tag(d.tag);
        o->set_layer(d.layer);
        o->set_active(d.active);
        o->set_local_position(d.position);
        o->set_local_rotation(d.rotation);
        o->set_local_scale(d.scale);
        for (const auto& cd : d.components) {
            auto c = cd.type->create();
            // The component has no object yet, so set_enabled() only stores the flag and no hook
            // runs.
            c->set_enabled(cd.enabled);
            pending.emplace_back(&cd, o->add_component(std::move(c)));
        }
        // The child's whole subtree is made first and then hung below its parent, which is itself
        // still detached.
        for (const auto& child : d.children) engine.attach(make(child), o);
        return o;
    };
    for (const auto& r : roots) built.push_back(make(r));

    // 2. Fields, with references resolved inside this build.
    BuildResolver resolver(built, *this);
    // A separate pass after all objects exist, so a field may refer to an object that comes later
    // in the file.
    for (auto& [cd, c] : pending)
        for (const FieldSetting& setting : cd->fields) {
            // Each field is guarded by itself: one that fails is logged and the rest of the build
            // goes on.
            try {
                setting.field->assign(c, *setting.value, resolver);
            } catch (const std::exception& e) {
                // Checked at start-up; content added at run time reports and goes on.
                log_error(ContentError(file, c->object().path(),
                                       cd->type->name + "." + setting.field->name, e.what())
                              .what());
            }
        }

    // 3. Into the world: every object is in place before the first awake.
    for (Object* o : built) engine.attach(o, parent);
    // All roots go in one call after the last attach, so none is activated while another is still
    // outside the world.
    engine.activate_trees(built);
    return built;
}

// Copies a live object with its current values, not its description, and returns the new root. The
// first pass makes the objects and components, the second copies the fields.
Object* Content::clone(Engine& engine, const Object& original, Object* parent) {
    // Maps each original object and component to its copy. It has to be complete before any field
    // is copied, so that references within the tree can be turned to the copies whichever was made
    // first.
    Remap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<Object*(const Object&)> copy = [&](const Object& src) {
        Object* o = engine.create_detached(src.name());
        remap.targets[&src] = o;
        o->set_tag(src.tag());
        o->set_layer(src.layer());
        o->set_active(src.active_self());
        o->set_local_position(src.local_position());
        o->set_local_rotation(src.local_rotation());
        o->set_local_scale(src.local_scale());
        for (const auto& c : src.components()) {
            // A component whose type cannot be created is left out of the copy, and no pair is
            // noted for it.
            if (!c->type().create) continue;
            auto n = c->type().create();
            n->set_enabled(c->enabled());
            Component* added = o->add_component(std::move(n));
            remap.targets[c.get()] = added;
            pairs.emplace_back(c.get(), added);
        }
        // Children already marked for destruction are not carried over; the mark on the original
        // itself is not looked at.
        for (const Object* child : src.children())
            if (!child->destroy_pending()) engine.attach(copy(*child), o);
        return o;
    };
    Object* root = copy(original);
    // Static fields are skipped because they do not belong to a single component, as are fields
    // without a copy function.
    for (auto& [src, dst] : pairs)
        for (const FieldInfo* f : src->type().all_fields())
            if (!f->is_static && f->copy) f->copy(*dst, *src, remap);
    engine.attach(root, parent);
    // Comes after the fields and the parent are set, so the hooks see a finished copy in its
    // place.
    engine.activate_tree(root);
    return root;
}

}  // namespace zd
