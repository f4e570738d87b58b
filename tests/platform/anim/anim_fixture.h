#pragma once
// Shared pieces of the animation tests: a throwaway assets folder for clip files, a component
// that hears key-frame events and carries animatable fields, and objects built from JSON.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/all_types.h"
#include "platform/anim/animator.h"
#include "platform/base/paths.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "support/frame.h"

namespace zd::test {

// Runs `fn`, which must throw an Error whose message holds every one of `parts`.
template <class Error, class F>
void expect_refused(F&& fn, const std::string& what, std::initializer_list<std::string> parts) {
    try {
        fn();
        ADD_FAILURE() << what << " was accepted";
    } catch (const Error& e) {
        const std::string message = e.what();
        for (const auto& part : parts)
            EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    }
}

class Receiver : public Behaviour {
    ZD_COMPONENT(Receiver, Behaviour)
public:
    static void describe(Describe<Receiver>& d) {
        d.field("level", &Receiver::level)
            .field("offset", &Receiver::offset)
            .field("tint", &Receiver::tint)
            .field("label", &Receiver::label)
            .op("PlaySFX", &Receiver::PlaySFX)
            .op("Start_Race", &Receiver::Start_Race)
            .op("destroy_", &Receiver::destroy_)
            .op("tick", &Receiver::tick)
            .op("switch_to", &Receiver::switch_to);
    }
    float level = 0;
    Vec3 offset{0};
    Color tint{0.2f, 0.3f, 0.4f, 1.0f};
    std::string label;

    static inline std::vector<std::string> heard;
    void PlaySFX(int n) { heard.push_back("PlaySFX:" + std::to_string(n)); }
    void Start_Race() { heard.push_back("Start_Race"); }
    void destroy_() { heard.push_back("destroy_"); }
    void tick(int n) { heard.push_back("tick:" + std::to_string(n)); }
    void switch_to(const std::string& state) {
        heard.push_back("switch_to:" + state);
        object().get_component<Animator>()->play(state);
    }
};

// A fresh assets folder, made the engine's assets folder while it lives.
class AnimAssets {
public:
    AnimAssets() : previous_(assets_dir()) {
        dir = std::filesystem::temp_directory_path() /
              ("zd_anim_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "anim");
        set_assets_dir(dir);
    }
    ~AnimAssets() {
        set_assets_dir(previous_);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    void clip(const std::string& name, const std::string& json) const {
        write("anim/" + name + ".json", json);
    }
    std::filesystem::path dir;

private:
    std::filesystem::path previous_;
    static inline int counter = 0;
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        TypeRegistry::instance().add<Receiver>();
        Receiver::heard.clear();
    }
    // Builds an object from its scene-data form, checked as content is at start-up.
    Object* build(const std::string& json) {
        static int n = 0;
        const std::string name = "built" + std::to_string(n++);
        ObjectDesc desc = engine.content().parse_object(Value::parse(json), name, "");
        Content check;  // a refused object must not linger among the engine's templates
        check.add_template(name, desc);
        check.validate();
        engine.content().add_template(name, std::move(desc));
        return engine.instantiate(TemplateRef{name});
    }
    void run(float seconds, float dt = kFrame) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) engine.frame(dt);
    }
    AnimAssets assets;
    Engine engine;
};

}  // namespace zd::test
