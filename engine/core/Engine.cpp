#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace tw {
namespace {

Engine* g_current = nullptr;
std::atomic<uint64_t> g_nextRunId{1};

// At most this many physics steps per frame; the clamp of the frame's game time keeps it so.
constexpr int kMaxPhysicsStepsPerFrame = 17;

}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock) : runId_(g_nextRunId++), clock_(std::move(clock)) {
    if (!clock_) clock_ = std::make_unique<RealClock>();
    lastClock_ = clock_->now();
    g_current = this;
}

Engine::~Engine() {
    quit();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

ManualClock* Engine::manualClock() const { return dynamic_cast<ManualClock*>(clock_.get()); }

void Engine::step(double seconds) {
    ManualClock* manual = manualClock();
    if (manual) manual->advance(seconds);
    runFrame();
}

void Engine::run(double seconds, double frameSeconds) {
    int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    for (int i = 0; i < frames && !quitRequested_; ++i) step(frameSeconds);
}

void Engine::setPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    forEachLiveComponent([&](Component& c) { c.onApplicationPause(paused); });
    onApplicationPause.raise(paused);
}

template <class F>
void Engine::forEachLiveComponent(F&& f) {
    // Index loops: hooks may create objects and components; destruction waits for the frame's end.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyPending_) continue;
        for (size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.started_ && c.enabledCalled_ && !c.destroyPending_) f(c);
        }
    }
}

// The frame. Every moment the game relies on happens here, in this order.
void Engine::runFrame() {
    // 1. Time: real time since the last frame; game time scaled, clamped, frozen while paused.
    double nowClock = clock_->now();
    double real = std::max(0.0, nowClock - lastClock_);
    lastClock_ = nowClock;
    ++time_.frameCount;
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    time_.deltaTime = paused_ ? 0.0 : std::min(real, Time::maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    // 2. Platform events and input devices.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();

    // 3. Components enabled since the last frame get start() before any step or update.
    startPendingComponents();

    // 4. Physics steps of 0.02 s for the game time that has accumulated.
    fixedSteps();

    // 5. Components added during the physics steps start before their first update.
    startPendingComponents();

    // 6. Every frame.
    forEachLiveComponent([](Component& c) { c.update(); });

    // 7. Timed calls, then sequences that wait for a frame, for seconds or for a condition.
    scheduler_.runTimedCalls(frameTimes());
    scheduler_.resumeFrameWaits(frameTimes());

    // 8. After all updates.
    forEachLiveComponent([](Component& c) { c.lateUpdate(); });

    // 9. Visibility and drawing.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();

    // 10. Sequences that wait for the end of the frame.
    scheduler_.resumeEndOfFrame(frameTimes());

    // 11. Systems close the frame (present, audio).
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();

    // 12. Deferred destruction, then a scene load asked for during the frame.
    destroyPending();
    activatePendingScene();
}

void Engine::fixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        time_.fixedTime += Time::fixedDeltaTime;
        forEachLiveComponent([](Component& c) { c.fixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(Time::fixedDeltaTime);
        onPhysicsStepEnd.raise();
        scheduler_.resumeEndOfPhysicsStep(frameTimes());
        time_.inFixedStep = false;
    }
    if (steps == kMaxPhysicsStepsPerFrame) fixedAccumulator_ = 0.0;  // bounded catch-up: drop the rest
}

void Engine::startPendingComponents() {
    // start() may enable more components; they join this pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || c->destroyPending_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return !c || c->started_; }),
                        pendingStart_.end());
}

void Engine::wake(Component& c) {
    if (c.destroyPending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyPending_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
        if (!c.started_ && std::find(pendingStart_.begin(), pendingStart_.end(), &c) == pendingStart_.end())
            pendingStart_.push_back(&c);
    }
}

// --- Objects ---

GameObject& Engine::createObject(std::string name) { return createObject(std::move(name), nullptr); }

GameObject& Engine::createObject(std::string name, Transform* parent) {
    Scene* scene = buildTarget_ ? buildTarget_ : activeScene_;
    if (!scene) {
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        scene = scenes_.back().get();
        scene->loaded_ = true;
        activeScene_ = scene;
    }
    objects_.push_back(std::make_unique<GameObject>(*this, scene, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) o.transform().setParent(parent, false);
    return o;
}

void Engine::destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    for (Transform* child : object.transform().children()) destroy(child->gameObject());
    destroyRequested_ = true;
}

void Engine::destroy(Component& component) {
    component.destroyPending_ = true;
    destroyRequested_ = true;
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root()->gameObject();
    if (!persistentScene_) {
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
        persistentScene_ = scenes_.back().get();
        persistentScene_->loaded_ = true;
        persistentScene_->persistent_ = true;
    }
    root.scene_ = persistentScene_;
}

GameObject* Engine::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Engine::disableForTeardown(Component& c) {
    if (!c.enabledCalled_) return;  // set only while active and enabled
    c.enabledCalled_ = false;
    c.onDisable();
}

void Engine::tearDown(Component& c) {
    c.destroyPending_ = true;
    if (c.awoken_) c.onDestroy();
    scheduler_.stopOwnedBy(c.id());
    scheduler_.cancelInvokesOwnedBy(c.id());
    for (auto* s : systems_) s->componentDestroyed(c);
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
}

void Engine::destroyNow(GameObject& object) {
    // Children first, so each object sees its own teardown with its parent still there.
    while (!object.transform().children().empty()) destroyNow(object.transform().children().back()->gameObject());
    object.destroyPending_ = true;
    // Every component is disabled before the first one is destroyed.
    for (auto& c : object.components_) disableForTeardown(*c);
    for (auto& c : object.components_) tearDown(*c);
    for (auto* s : systems_) s->objectDestroyed(object);
    object.transform().detachFromParent();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);
}

void Engine::destroyPending() {
    // Teardown hooks may destroy more; repeat until nothing is left, bounded against loops.
    for (int round = 0; destroyRequested_ && round < 16; ++round) {
        destroyRequested_ = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (o.destroyPending_) {
                // Tear down the topmost pending ancestor with its whole hierarchy.
                GameObject* top = &o;
                while (top->transform().parent() && top->transform().parent()->gameObject().destroyPending_)
                    top = &top->transform().parent()->gameObject();
                destroyNow(*top);
                i = static_cast<size_t>(-1);  // the list changed; walk it again
                continue;
            }
            auto& comps = o.components_;
            for (size_t j = 0; j < comps.size(); ++j) {
                Component& c = *comps[j];
                if (!c.destroyPending_) continue;
                disableForTeardown(c);
                tearDown(c);
                comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(j));
                --j;
            }
        }
    }
}

// --- Scenes ---

void Engine::registerScene(std::string name, SceneBuilder builder) {
    registerSceneSteps(std::move(name), {std::move(builder)});
}

void Engine::registerSceneSteps(std::string name, std::vector<SceneBuilder> steps) {
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(steps);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(steps));
}

const std::vector<Engine::SceneBuilder>* Engine::stepsOf(const std::string& name) const {
    for (auto& [n, steps] : builders_)
        if (n == name) return &steps;
    return nullptr;
}

void Engine::runBuildStep(Scene& scene, const SceneBuilder& step) {
    Scene* previousTarget = buildTarget_;
    buildTarget_ = &scene;  // objects made by the builder go to the new, not yet loaded scene
    if (step) step(*this, scene);
    buildTarget_ = previousTarget;
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
}

void Engine::loadScene(std::string name) { pendingSceneLoad_ = std::move(name); }

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(std::string name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->name_ = std::move(name);
    asyncLoads_.push_back(load);
    return load;
}

Scene* Engine::buildScene(const std::string& name) {
    const std::vector<SceneBuilder>* steps = stepsOf(name);
    if (!steps) {
        Log::error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    for (const SceneBuilder& step : *steps) runBuildStep(*scene, step);
    return scene;
}

void Engine::unloadScenes(bool includePersistent) {
    for (size_t i = 0; i < objects_.size();) {
        GameObject& o = *objects_[i];
        Scene* s = o.transform().parent() ? nullptr : o.scene_;
        bool unload = s && s->loaded_ && (includePersistent || !s->persistent_);
        if (unload) {
            destroyNow(o);
            i = 0;
        } else {
            ++i;
        }
    }
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](auto& s) { return s->loaded_ && (includePersistent || !s->persistent_); }),
                  scenes_.end());
    if (includePersistent) persistentScene_ = nullptr;
    activeScene_ = nullptr;
}

void Engine::activateScene(Scene& scene) {
    unloadScenes(false);
    scene.loaded_ = true;
    activeScene_ = &scene;
    time_.sceneLoadTime = time_.time;
    ++sceneLoadCount_;
    // Wake the new objects in the order they were made.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.transform().parent() && o.scene_ == &scene && o.activeSelf_ && !o.destroyPending_)
            o.propagateActivation(true);
    }
}

Scene& Engine::loadSceneNow(std::string name) {
    Scene* scene = buildScene(name);
    if (!scene) {
        scenes_.push_back(std::make_unique<Scene>(name));
        scene = scenes_.back().get();
    }
    activateScene(*scene);
    return *scene;
}

void Engine::activatePendingScene() {
    if (!pendingSceneLoad_.empty()) {
        std::string name = std::move(pendingSceneLoad_);
        pendingSceneLoad_.clear();
        loadSceneNow(name);
    }
    for (size_t i = 0; i < asyncLoads_.size(); ++i) {
        AsyncSceneLoad& load = *asyncLoads_[i];
        const std::vector<SceneBuilder>* steps = stepsOf(load.name_);
        if (!steps) {  // unknown scene: report done so waiters do not hang
            Log::error("Scene '" + load.name_ + "' is not registered");
            load.done_ = true;
            load.progress_ = 1.0f;
            continue;
        }
        if (!load.staged_) {
            scenes_.push_back(std::make_unique<Scene>(load.name_));
            load.staged_ = scenes_.back().get();
        }
        if (load.nextStep_ < steps->size()) {
            // One build step per frame; the scene stays dormant meanwhile.
            runBuildStep(*load.staged_, (*steps)[load.nextStep_++]);
            load.progress_ = 0.9f * static_cast<float>(load.nextStep_) / static_cast<float>(steps->size());
            continue;  // activation, if allowed, from the next frame on
        }
        if (load.allowSceneActivation && !load.done_) {
            activateScene(*load.staged_);
            load.progress_ = 1.0f;
            load.done_ = true;
        }
    }
    asyncLoads_.erase(std::remove_if(asyncLoads_.begin(), asyncLoads_.end(), [](auto& l) { return l->done_; }),
                      asyncLoads_.end());
}

// --- Systems and shutdown ---

void Engine::addSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::quit() {
    if (quitting_) return;
    quitting_ = true;
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t j = 0; j < objects_[i]->components_.size(); ++j)
            if (objects_[i]->components_[j]->awoken_) objects_[i]->components_[j]->onApplicationQuit();
    unloadScenes(true);
    objects_.clear();
    scenes_.clear();
    activeScene_ = nullptr;
    scheduler_.stopAll();
}

}  // namespace tw
