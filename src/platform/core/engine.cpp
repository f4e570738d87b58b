/*
 * Owns the live objects of a running game and drives them frame by frame, from creation through
 * activation, updates and timed sequences to destruction. Objects sit in one list with an address
 * index and tag lists, and hang below the roots of scenes. Components sit in a flat list that the
 * update passes walk, guarded by their awoken, started and destroyed flags. Destroy requests are
 * only queued; run_destroys carries them out near the end of a frame or when a scene is replaced,
 * so pointers held by hooks earlier in the frame stay usable.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/content.h"
#include "platform/core/scene_manager.h"

namespace zd {
namespace {
// Limits catch-up after a slow frame: with a fixed step of 0.02 s, a frame of 1 s runs 10 steps,
// and the remaining 0.8 s are dropped.
constexpr int kMaxFixedStepsPerFrame = 10;
// Clocks are sums of many small deltas, so a deadline may be missed by rounding alone. Comparisons
// grant this tolerance, in seconds, so that a wait or step isn't put off by a whole frame.
constexpr double kClockEpsilon = 1e-6;
}  // namespace

// A started sequence and its bookkeeping. It owns the root coroutine, and the promise points back
// into `state`. The destructor body runs before the members go, so that pointer is still valid
// while the coroutine's locals are destroyed.
struct Engine::Running {
    Component* owner = nullptr;
    std::string name;
    std::unique_ptr<SequenceState> state = std::make_unique<SequenceState>();
    // The outermost coroutine, and the one that is destroyed; `state->leaf` is the one that gets
    // resumed, and starts out equal to it.
    std::coroutine_handle<Sequence::promise_type> root;
    bool cancelled = false;
    // True while the coroutine is executing. Destroying a coroutine that isn't suspended is
    // undefined behaviour, so run_sequences doesn't erase an entry with this set.
    bool running = false;
    ~Running() {
        if (root) root.destroy();
    }
};

Engine::Engine()
    : content_(std::make_unique<Content>()),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    scenes_ = std::make_unique<SceneManager>(*this);  // registers a system: after systems_ exists
    // A nameless scene gives parentless objects a place to go before begin_scene has been called;
    // the first begin_scene unloads it like any other.
    auto first = std::make_unique<Scene>("");
    active_scene_ = first.get();
    scenes_loaded_.push_back(std::move(first));
}

// Cancelling comes first, so the sequences don't go on during teardown. The sequence list is
// cleared last, because hooks in run_destroys still go through it to stop their owner's sequences.
void Engine::destroy_all() {
    for (auto& r : sequences_) r->cancelled = true;
    for (auto& s : scenes_loaded_) unload_scene(s.get());
    unload_scene(persistent_.get());
    run_destroys();
    sequences_.clear();
}

Engine::~Engine() {
    // Tear everything down as a scene unload would, then drop the sequences.
    destroy_all();
}

// One slot per type for each engine, created empty on first use, so the caller has to fill it when
// it finds null.
std::shared_ptr<void>& detail::run_wide_slot(const Engine& engine, std::type_index type) {
    return engine.run_wide_[type];
}

// ---- objects -------------------------------------------------------------------------------

Object* Engine::create_object(std::string name, Object* parent) {
    // The object is indexed, tagged and linked to its parent or scene before refresh_activation,
    // so code reached from there finds it in place. Without a parent, the scene counts as an
    // active parent.
    auto obj = std::make_shared<Object>(*this, std::move(name));
    Object* o = obj.get();
    o->id_ = next_id_++;
    object_index_[o] = objects_.size();
    objects_.push_back(std::move(obj));
    tags_[o->tag_].push_back(o);
    if (parent) {
        o->parent_ = parent;
        o->scene_ = parent->scene_;
        parent->children_.push_back(o);
    } else {
        o->scene_ = active_scene_;
        active_scene_->roots_.push_back(o);
    }
    o->in_world_ = true;
    o->refresh_activation(parent ? parent->active_in_hierarchy_ : true);
    return o;
}

// The object gets an id, an index entry and a tag entry, but no scene and no parent. A hierarchy
// can thus be put together in full before attach links it and activate_trees wakes it.
// for_each_object already visits it.
Object* Engine::create_detached(std::string name) {
    auto obj = std::make_shared<Object>(*this, std::move(name));
    Object* o = obj.get();
    o->id_ = next_id_++;
    object_index_[o] = objects_.size();
    objects_.push_back(std::move(obj));
    tags_[o->tag_].push_back(o);
    return o;
}

// Only adds links and doesn't remove old ones, so the child must not yet be in a parent's or a
// scene's list.
void Engine::attach(Object* child, Object* parent) {
    if (parent) {
        child->parent_ = parent;
        child->scene_ = parent->scene_;
        parent->children_.push_back(child);
    } else {
        child->scene_ = active_scene_;
        active_scene_->roots_.push_back(child);
    }
}

void Engine::activate_tree(Object* root) { activate_trees({root}); }

void Engine::activate_trees(const std::vector<Object*>& roots) {
    // Parents are placed before children, as each child takes its scene and active state from
    // above. One object with active_self_ false makes its whole subtree inactive, whatever the
    // children's own flags say.
    std::function<void(Object*, bool)> place = [&](Object* o, bool parent_active) {
        o->in_world_ = true;
        o->scene_ = o->parent_ ? o->parent_->scene_ : o->scene_;
        o->active_in_hierarchy_ = parent_active && o->active_self_;
        for (auto* c : o->children_) place(c, o->active_in_hierarchy_);
    };
    std::vector<Object*> placed;
    for (Object* root : roots) {
        // A root under a parent that isn't in the world yet is left alone; placing that parent
        // later reaches it through children_.
        if (root->parent_ && !root->parent_->in_world_) continue;
        place(root, root->parent_ ? root->parent_->active_in_hierarchy_ : true);
        placed.push_back(root);
    }
    // Hooks in tree order once everything is in place; a hook may deactivate or destroy what
    // comes later.
    std::function<void(Object*)> wake = [&](Object* o) {
        if (!o->active_in_hierarchy_) return;
        // Indexes and a fresh size at each turn, because a hook may add components or children and
        // so reallocate these vectors. The active flag is read again as well, since any hook can
        // switch the object off.
        for (std::size_t i = 0; i < o->components_.size() && o->active_in_hierarchy_; ++i)
            activate_component(o->components_[i].get());
        for (std::size_t i = 0; i < o->children_.size(); ++i) wake(o->children_[i]);
    };
    for (Object* root : placed) wake(root);
}

// Without a delay the object lives on until the next run_destroys, so it can still update and be
// drawn this frame. A delay counts on the game clock: at time scale 0.5, a delay of 2 takes 4 real
// seconds, and at 0 it doesn't run down.
void Engine::destroy(Object* object, double delay) {
    if (!object || object->destroy_pending_) return;
    if (delay > 0) {
        // Held as a Ref, because the object may be destroyed by other means before the time is up;
        // run_destroys then gets null and drops the entry.
        delayed_destroys_.emplace_back(Ref<Object>::from(object), time_.game_clock + delay);
        return;
    }
    destroy_queue_.push_back(object);
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component_destroy_queue_.push_back(component);
}

// Moves the whole hierarchy, even when called on a child, since a scene lists only roots.
// begin_scene unloads just scenes_loaded_, so what hangs in persistent_ survives the switch.
void Engine::dont_destroy_on_load(Object* object) {
    if (!object) return;
    Object* root = object->root();
    if (root->scene_ == persistent_.get()) return;
    place_in_scene(root, persistent_.get());
}

// Accepts roots only; a child stays in the scene of its parent. Each descendant's scene_ is
// rewritten too, as create_object and attach copy it from the parent.
void Engine::place_in_scene(Object* object, Scene* scene) {
    if (object->parent_) return;
    if (object->scene_) std::erase(object->scene_->roots_, object);
    std::function<void(Object*)> assign = [&](Object* o) {
        o->scene_ = scene;
        for (auto* c : o->children_) assign(c);
    };
    assign(object);
    scene->roots_.push_back(object);
}

// Must be called after tag_ has its new value, with the old one passed in. The object goes to the
// end of the new tag's list, so find_with_tag prefers objects that got the tag earlier.
void Engine::tag_changed(Object* o, const std::string& old_tag) {
    if (auto it = tags_.find(old_tag); it != tags_.end()) std::erase(it->second, o);
    tags_[o->tag_].push_back(o);
}

Object* Engine::find_with_tag(std::string_view tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return nullptr;
    for (auto* o : it->second)
        if (o->active_in_hierarchy_ && !o->destroy_pending_) return o;
    return nullptr;
}

std::vector<Object*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = tags_.find(tag);
    if (it == tags_.end()) return out;
    for (auto* o : it->second)
        if (o->active_in_hierarchy_ && !o->destroy_pending_) out.push_back(o);
    return out;
}

// The persistent scene comes last, so find prefers a match in an ordinary scene.
std::vector<Scene*> Engine::loaded_scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_loaded_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

// Unlike the tag searches, this also returns inactive objects. "Canvas/PausePanel" splits into the
// root name "Canvas" and the rest "PausePanel"; a trailing slash leaves the rest empty and gives
// the root itself.
std::vector<Object*> Engine::find_all(std::string_view path) const {
    std::vector<Object*> out;
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (Scene* s : loaded_scenes())
        for (Object* r : s->roots_) {
            if (r->name_ != first || r->destroy_pending_) continue;
            if (rest.empty()) {
                out.push_back(r);
                continue;
            }
            // Several children may share a name: collect every match.
            std::vector<Object*> level{r};
            std::string_view remaining = rest;
            // Each turn goes down one name and keeps all matches. With two children "Row" that
            // each hold an "Icon", "List/Row/Icon" has a level of two rows, then two icons. An
            // empty level ends the walk early.
            while (!remaining.empty() && !level.empty()) {
                auto sl = remaining.find('/');
                std::string_view part = remaining.substr(0, sl);
                remaining = sl == std::string_view::npos ? "" : remaining.substr(sl + 1);
                std::vector<Object*> next;
                for (Object* o : level)
                    for (Object* c : o->children_)
                        if (c->name_ == part && !c->destroy_pending_) next.push_back(c);
                level = std::move(next);
            }
            out.insert(out.end(), level.begin(), level.end());
        }
    return out;
}

Object* Engine::find(std::string_view path) const {
    auto all = find_all(path);
    return all.empty() ? nullptr : all.front();
}

// The size is read at each turn, so objects that fn creates are visited in the same call, and
// indexing survives the list growing.
void Engine::for_each_object(const std::function<void(Object&)>& fn) const {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->destroy_pending_) fn(*objects_[i]);
}

// ---- instantiation -------------------------------------------------------------------------

Object* Engine::instantiate(const TemplateRef& tmpl) {
    const ObjectDesc* desc = content_->find_template(tmpl.name);
    if (!desc) {
        log_warning("instantiate: no template \"" + tmpl.name + "\"");
        return nullptr;
    }
    return build(*desc, nullptr, active_scene_, content_->template_file(tmpl.name));
}

Object* Engine::instantiate(const TemplateRef& tmpl, Vec3 position, const Quat& rotation,
                            Object* parent) {
    const ObjectDesc* desc = content_->find_template(tmpl.name);
    if (!desc) {
        log_warning("instantiate: no template \"" + tmpl.name + "\"");
        return nullptr;
    }
    // The placement is written into a copy, so the stored template keeps its own. The object is
    // built as a root and only then given its parent.
    ObjectDesc placed = *desc;
    placed.position = position;
    placed.rotation = rotation;
    Object* o = build(placed, nullptr, active_scene_, content_->template_file(tmpl.name));
    if (o && parent) o->set_parent(parent, true);
    return o;
}

Object* Engine::build(const ObjectDesc& desc, Object* parent, Scene* scene,
                      const std::string& file) {
    // Parentless objects are put into active_scene_, so the target scene stands in for it during
    // the build. A null scene means the current one.
    Scene* saved = active_scene_;
    active_scene_ = scene ? scene : active_scene_;
    Object* o = content_->build(*this, desc, parent, file);
    active_scene_ = saved;
    return o;
}

// ---- components ----------------------------------------------------------------------------

void Engine::register_component(Component* c) {
    components_.push_back(c);
    ++components_version_;
}

// The list is cached per type and rebuilt only when the version shows that components were added
// or removed. A later call for the same type may refill the returned list, so don't hold it across
// code that creates components and asks again.
const std::vector<Component*>& Engine::components_of_type(const std::type_info& type,
                                                          bool (*is_a)(Component*)) const {
    TypeList& list = by_type_[type];
    if (list.version != components_version_) {
        list.components.clear();
        for (Component* c : components_)
            if (is_a(c)) list.components.push_back(c);
        list.version = components_version_;
    }
    return list.components;
}

// awake runs once, even for a disabled component, while on_enable and the queue for start need it
// enabled. The second check is there because awake may itself destroy the component or deactivate
// its object.
void Engine::activate_component(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    if (c->destroyed_ || !c->object_->active_in_hierarchy_) return;
    if (c->enabled_ && !c->enable_called_) {
        c->enable_called_ = true;
        c->on_enable();
        if (!c->started_) to_start_.push_back(c);
    }
}

// enable_called_ pairs each on_disable with an earlier on_enable. It is cleared before the hook,
// so a nested deactivation doesn't call on_disable twice.
void Engine::deactivate_component(Component* c) {
    if (c->enable_called_) {
        c->enable_called_ = false;
        c->on_disable();
    }
    stop_sequences(c);
}

// ---- the frame loop ------------------------------------------------------------------------

void Engine::add_system(EngineSystem* system) { systems_.push_back(system); }
void Engine::remove_system(EngineSystem* system) { std::erase(systems_, system); }

// Starts run twice so that components created in a fixed step can still update this frame; those
// created in update start next frame. Destroys come after rendering, so an object destroyed in
// update is still there for the systems to draw.
void Engine::frame(float real_dt) {
    time_.unscaled_delta_time = real_dt;
    time_.delta_time = real_dt * time_.time_scale;
    time_.game_clock += time_.delta_time;
    time_.realtime += real_dt;
    ++time_.frame;

    for (auto* s : systems_) s->begin_frame();
    run_starts();
    run_fixed_steps();
    run_starts();
    run_updates();
    run_sequences();
    run_late_updates();
    for (auto* s : systems_) s->after_update();
    for (auto* s : systems_) s->render();
    run_destroys();
    for (auto* s : systems_) s->end_frame();
    // A switch waits until the frame's passes are over, so none of them is walking the lists. The
    // member is cleared before the call, so that a switch requested by work() itself is kept for
    // the next frame.
    if (pending_switch_) {
        auto work = std::move(pending_switch_);
        pending_switch_ = nullptr;
        work();
    }
}

void Engine::run_starts() {
    // Start may create more objects whose components start in the same pass.
    for (std::size_t i = 0; i < to_start_.size(); ++i) {
        Component* c = to_start_[i];
        // A component can be queued twice if it is disabled and enabled again before its start;
        // started_ stops the second. An inactive one is dropped here, and activate_component
        // queues it again when it is next enabled.
        if (c->started_ || !c->active_and_enabled()) continue;
        c->started_ = true;
        c->start();
    }
    to_start_.clear();
}

// Turns the scaled frame time into whole fixed steps and carries the rest over: 0.05 s at a step
// of 0.02 gives two steps and leaves 0.01. fixed_clock advances after a step's hooks, so they see
// the time at which the step begins.
void Engine::run_fixed_steps() {
    fixed_accumulator_ += time_.delta_time;
    int steps = 0;
    const double dt = time_.fixed_delta_time;
    while (fixed_accumulator_ + kClockEpsilon >= dt && steps < kMaxFixedStepsPerFrame) {
        fixed_accumulator_ -= dt;
        ++steps;
        time_.in_fixed_step = true;
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c->skip_fixed_update_ || !c->started_ || !c->active_and_enabled()) continue;
            c->fixed_update();
        }
        for (auto* s : systems_) s->fixed_step(static_cast<float>(dt));
        time_.fixed_clock += dt;
        time_.in_fixed_step = false;
    }
    if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = 0;  // never spiral
}

void Engine::run_updates() {
    // The count is taken once, so components added during the pass wait for a later one, and
    // indexing allows the list to grow meanwhile.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->skip_update_ || !c->started_ || !c->active_and_enabled()) continue;
        c->update();
    }
}

void Engine::run_late_updates() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->skip_late_update_ || !c->started_ || !c->active_and_enabled()) continue;
        c->late_update();
    }
}

// Reaches active components that haven't started yet too, unlike the update passes.
void Engine::application_pause(bool paused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (components_[i]->active_and_enabled()) components_[i]->on_application_pause(paused);
}

void Engine::deliver_contact(Object& a, Object& b, ContactPhase phase, bool trigger,
                             const Contact& for_a, const Contact& for_b) {
    const unsigned hook = contact_hook(phase, trigger);
    // Cheap way out for the common contact nobody listens to; an object's mask combines the bits
    // of its components.
    if (!(a.contact_hooks_ & hook) && !(b.contact_hooks_ & hook)) return;
    // Hooks may add or remove components: each delivery walks a snapshot of the components
    // that have this hook. The snapshots reuse their buffers (one per nesting level, as a hook
    // may cause another contact), so contacts delivered every physics step allocate nothing.
    if (contact_depth_ == contact_snapshots_.size()) contact_snapshots_.emplace_back();
    // This reference stays in use while a nested contact may add another buffer, so the container
    // has to keep references valid as it grows.
    auto& comps = contact_snapshots_[contact_depth_++];
    struct Nesting {
        std::vector<std::shared_ptr<Component>>& snapshot;
        std::size_t& depth;
        ~Nesting() {
            snapshot.clear();  // no component outlives its object because of a snapshot
            --depth;
        }
    } nesting{comps, contact_depth_};
    // The snapshot shares ownership, so a component removed by a hook stays in memory until the
    // walk ends. Its flags are checked again before each call, because an earlier hook may have
    // destroyed or disabled it.
    auto deliver = [&](Object& o, const Contact& info) {
        if (!o.active_in_hierarchy_ || !(o.contact_hooks_ & hook)) return;
        comps.clear();
        for (auto& c : o.components_)
            if (c->contact_hooks_ & hook) comps.push_back(c);
        for (auto& c : comps) {
            if (c->destroyed_ || !c->enabled_ || !o.active_in_hierarchy_) continue;
            switch (phase) {
                case ContactPhase::enter:
                    trigger ? c->on_trigger_enter(info) : c->on_collision_enter(info);
                    break;
                case ContactPhase::stay:
                    trigger ? c->on_trigger_stay(info) : c->on_collision_stay(info);
                    break;
                case ContactPhase::exit:
                    trigger ? c->on_trigger_exit(info) : c->on_collision_exit(info);
                    break;
            }
        }
    };
    Ref<Object> keep_a = Ref<Object>::from(&a), keep_b = Ref<Object>::from(&b);
    deliver(a, for_a);
    // The hooks of the first side may have got rid of the second, so its Ref is asked again.
    if (keep_b.get()) deliver(b, for_b);
}

unsigned Engine::contact_hook(ContactPhase phase, bool trigger) {
    switch (phase) {
        case ContactPhase::enter: return trigger ? kTriggerEnter : kCollisionEnter;
        case ContactPhase::stay: return trigger ? kTriggerStay : kCollisionStay;
        case ContactPhase::exit: return trigger ? kTriggerExit : kCollisionExit;
    }
    return 0;
}

// ---- sequences -----------------------------------------------------------------------------

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    SequenceState* state = h.promise().state;
    if (!state) return;
    state->wait = wait;
    const Engine& e = *state->engine;
    state->wait.since_frame = e.time().frame;
    if (wait.kind == SequenceWait::Kind::scaled) state->wait.until = e.time().game_clock + wait.until;
    if (wait.kind == SequenceWait::Kind::real) state->wait.until = e.time().realtime + wait.until;
}

// Zero or negative counts become 1, the shortest wait. Begun in frame 7, a wait of 3 counts down
// in frames 8, 9 and 10 and resumes in frame 10.
WaitAwaiter wait_frames(std::int64_t frames) {
    WaitAwaiter w;
    w.wait.kind = SequenceWait::Kind::frames;
    w.wait.frames = std::max<std::int64_t>(frames, 1);
    return w;
}

WaitAwaiter wait_seconds(double scaled_seconds) {
    WaitAwaiter w;
    w.wait.kind = SequenceWait::Kind::scaled;
    w.wait.until = scaled_seconds;
    return w;
}

WaitAwaiter wait_real_seconds(double real_seconds) {
    WaitAwaiter w;
    w.wait.kind = SequenceWait::Kind::real;
    w.wait.until = real_seconds;
    return w;
}

WaitAwaiter wait_until(std::function<bool()> condition) {
    WaitAwaiter w;
    w.wait.kind = SequenceWait::Kind::condition;
    w.wait.condition = std::move(condition);
    return w;
}

// Rethrows the current exception to learn its type, logs it and marks the sequence finished, so
// one failure doesn't end the frame loop; run_sequences removes the entry later.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log_error(std::string("a timed sequence failed: ") + e.what());
    } catch (...) {
        log_error("a timed sequence failed");
    }
    if (state) state->finished = true;
}

void Engine::start_sequence(Component* owner, Sequence sequence, std::string name) {
    if (!sequence || !owner || owner->destroyed_ || !owner->object().active_in_hierarchy()) return;
    auto r = std::make_unique<Running>();
    r->owner = owner;
    r->name = std::move(name);
    r->root = sequence.release();
    // Has to be linked before the first resume, since await_suspend finds the engine and stores
    // the wait through it.
    r->root.promise().state = r->state.get();
    r->state->engine = this;
    r->state->leaf = r->root;
    // The sequence may start others while it runs and so reallocate sequences_; the Running itself
    // is on the heap and doesn't move.
    Running* run = r.get();
    sequences_.push_back(std::move(r));
    // Like the design's engines: a new sequence runs at once up to its first wait.
    run->running = true;
    run->state->leaf.resume();
    run->running = false;
}

// Only marks entries, so a sequence may stop itself or its siblings while run_sequences walks the
// list.
void Engine::stop_sequences(Component* owner, std::string_view name, bool all) {
    for (auto& r : sequences_)
        if (r->owner == owner && (all || r->name == name)) r->cancelled = true;
}

std::size_t Engine::running_sequences() const {
    return std::count_if(sequences_.begin(), sequences_.end(), [](const auto& r) {
        return !r->cancelled && !r->state->finished;
    });
}

void Engine::run_sequences() {
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running* r = sequences_[i].get();
        if (r->cancelled || r->state->finished) continue;
        SequenceWait& w = r->state->wait;
        if (time_.frame <= w.since_frame) continue;
        bool ready = false;
        switch (w.kind) {
            case SequenceWait::Kind::none: ready = true; break;
            case SequenceWait::Kind::frames: ready = --w.frames <= 0; break;
            case SequenceWait::Kind::scaled:
                ready = time_.game_clock + kClockEpsilon >= w.until;
                break;
            case SequenceWait::Kind::real: ready = time_.realtime + kClockEpsilon >= w.until; break;
            case SequenceWait::Kind::condition: ready = !w.condition || w.condition(); break;
        }
        // The condition is caller's code and may have stopped this very sequence, hence the second
        // look at cancelled.
        if (!ready || r->cancelled) continue;
        // The old wait is cleared before resuming, because the next wait is written into the same
        // place during resume and would be wiped afterwards.
        w.kind = SequenceWait::Kind::none;
        w.condition = nullptr;
        r->running = true;
        r->state->leaf.resume();
        r->running = false;
    }
    std::erase_if(sequences_, [](const std::unique_ptr<Running>& r) {
        return !r->running && (r->cancelled || r->state->finished);
    });
}

// ---- destruction ---------------------------------------------------------------------------

void Engine::run_destroys() {
    for (std::size_t i = 0; i < delayed_destroys_.size();) {
        if (time_.game_clock + kClockEpsilon >= delayed_destroys_[i].second) {
            if (Object* o = delayed_destroys_[i].first.get()) destroy_queue_.push_back(o);
            delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destroy hooks may destroy more; loop until the queues are empty.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        // The queues trade buffers with spares kept between frames: destroys allocate nothing
        // once warmed up. A nested run (a hook that loads a scene) finds no spare and makes one.
        std::vector<Component*> comps;
        comps.swap(spare_component_queue_);
        comps.swap(component_destroy_queue_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            Object* o = c->object_;
            // On an active object on_disable comes before on_destroy, and on_destroy is kept for
            // components that had their awake.
            if (o->active_in_hierarchy_) deactivate_component(c);
            if (c->awoken_) c->on_destroy();
            c->destroyed_ = true;
            stop_sequences(c);
            for (auto* s : systems_) s->component_destroyed(*c);
            components_dirty_ = true;
        }
        // components_ and to_start_ hold plain pointers, so they are purged before the owning
        // pointers are released below.
        compact_components();
        for (Component* c : comps) {
            Object* o = c->object_;
            if (!o) continue;
            std::erase_if(o->components_,
                          [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
            // Several components can share a hook bit, so the mask is built anew from those left
            // rather than by clearing the removed one's bits.
            o->contact_hooks_ = 0;
            for (auto& left : o->components_) o->contact_hooks_ |= left->contact_hooks_;
        }
        comps.clear();
        spare_component_queue_.swap(comps);
        std::vector<Object*> objs;
        objs.swap(spare_object_queue_);
        objs.swap(destroy_queue_);
        for (Object* o : objs) {
            // The pointer may belong to an object already freed, so its address is looked up
            // before anything is read from it. The flag skips objects queued twice or destroyed
            // along with a parent.
            if (object_index_.count(o) && !o->destroy_pending_) destroy_now(o);
        }
        objs.clear();
        spare_object_queue_.swap(objs);
        compact_components();
        free_destroyed_objects();
    }
}

void Engine::free_destroyed_objects() {
    // The objects whose hierarchy was destroyed leave the list first and are freed once it is
    // whole again; the index is updated in place, so this allocates nothing once warmed up.
    std::size_t kept = 0;
    // With A, B, C where B is destroyed, A stays at 0, B moves to freed_, C moves to slot 1 and
    // its index entry becomes 1. in_world_ is tested too, because a nested run can meet an object
    // whose on_destroy hooks are still running.
    for (auto& o : objects_) {
        if (o->destroy_pending_ && !o->in_world_) {
            object_index_.erase(o.get());
            freed_.push_back(std::move(o));
        } else {
            if (&objects_[kept] != &o) {
                objects_[kept] = std::move(o);
                object_index_.find(objects_[kept].get())->second = kept;
            }
            ++kept;
        }
    }
    objects_.resize(kept);
    freed_.clear();
}

// The pending flag is set first, so searches and further destroy calls pass over the object while
// its hooks run. Only the top object is unlinked, as its descendants go with it.
void Engine::destroy_now(Object* o) {
    // Deactivate (on_disable), then on_destroy, children first, then unlink.
    o->destroy_pending_ = true;
    if (o->active_in_hierarchy_) o->refresh_activation(false);
    std::function<void(Object*)> mark = [&](Object* x) {
        x->destroy_pending_ = true;
        for (auto* c : x->children_) mark(c);
        for (auto& c : x->components_) {
            if (c->destroyed_) continue;
            if (c->awoken_) c->on_destroy();
            c->destroyed_ = true;
            stop_sequences(c.get());
            for (auto* s : systems_) s->component_destroyed(*c);
        }
        for (auto* s : systems_) s->object_destroyed(*x);
        if (auto it = tags_.find(x->tag_); it != tags_.end()) std::erase(it->second, x);
        x->in_world_ = false;
    };
    mark(o);
    if (o->parent_) std::erase(o->parent_->children_, o);
    else if (o->scene_) std::erase(o->scene_->roots_, o);
    o->parent_ = nullptr;
    components_dirty_ = true;
}

// Raising the version makes components_of_type rebuild its lists, which would otherwise keep
// pointers to freed components.
void Engine::compact_components() {
    if (!components_dirty_) return;
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    ++components_version_;
    std::erase_if(to_start_, [](Component* c) { return c->destroyed_; });
    components_dirty_ = false;
}

// ---- scenes --------------------------------------------------------------------------------

Scene* Engine::begin_scene(std::string name) {
    for (auto& s : scenes_loaded_) unload_scene(s.get());
    run_destroys();
    scenes_loaded_.clear();
    auto scene = std::make_unique<Scene>(std::move(name));
    active_scene_ = scene.get();
    scenes_loaded_.push_back(std::move(scene));
    return active_scene_;
}

void Engine::unload_scene(Scene* scene) {
    // destroy only queues the root, so roots_ doesn't change under this loop.
    for (Object* r : scene->roots_) destroy(r);
}

// The copy is placed through its setters once it exists, whereas the template overload writes the
// placement into the description before building.
Object* Engine::instantiate(const Object& original, Vec3 position, const Quat& rotation,
                            Object* parent) {
    Object* o = content_->clone(*this, original, parent);
    if (!o) return nullptr;
    o->set_position(position);
    o->set_rotation(rotation);
    return o;
}

}  // namespace zd
