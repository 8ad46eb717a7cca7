#pragma once
// The single-instance accessor: the base of every manager component. `instance()` finds the one
// active T in the loaded scenes, or makes one on a new object that survives scene loads. Once
// the instance has been destroyed (or the application quits) it answers none with a warning,
// until a new scene has been loaded: then the managers of that scene are found afresh.
// Derived classes that override onDestroy or onApplicationQuit call the base version.
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/TypeName.h"

namespace tide {

template <class T>
class Singleton : public tw::Component {
public:
    static T* instance() {
        tw::Engine* engine = tw::Engine::current();
        if (!engine) return nullptr;
        std::lock_guard lock(lock_);
        refreshForRun(*engine);
        if (applicationIsQuitting_) {
            tw::Log::warning("[Singleton] Instance '" + typeNameOf<T>() +
                             "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (!instance_) {
            auto all = engine->findObjectsOfType<T>();
            instance_ = all.empty() ? nullptr : all.front();
            if (all.size() > 1) {
                tw::Log::error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!instance_) {
                tw::GameObject& holder = engine->createObject("(singleton) " + typeNameOf<T>());
                instance_ = &holder.addComponent<T>();
                engine->dontDestroyOnLoad(holder);
            }
        }
        return instance_.get();
    }

    /// True once the instance of this run was destroyed or the application began to quit.
    static bool applicationIsQuitting() {
        if (tw::Engine* engine = tw::Engine::current()) refreshForRun(*engine);
        return applicationIsQuitting_;
    }

    void onDestroy() override { markQuitting(); }
    void onApplicationQuit() override { markQuitting(); }

private:
    void markQuitting() {
        applicationIsQuitting_ = true;
        quitAtSceneLoad_ = engine().sceneLoadCount();
        instance_ = nullptr;
    }

    // A new engine is a new run; a newly loaded scene brings its own managers.
    static void refreshForRun(tw::Engine& engine) {
        if (runId_ != engine.runId()) {
            runId_ = engine.runId();
            instance_ = nullptr;
            applicationIsQuitting_ = false;
        } else if (applicationIsQuitting_ && !engine.quitting() && engine.sceneLoadCount() > quitAtSceneLoad_) {
            applicationIsQuitting_ = false;
        }
    }

    static inline tw::Ref<T> instance_;
    static inline std::mutex lock_;
    static inline bool applicationIsQuitting_ = false;
    static inline uint64_t runId_ = 0;
    static inline uint64_t quitAtSceneLoad_ = 0;
};

}  // namespace tide
