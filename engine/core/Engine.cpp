#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace tw {
namespace {

Engine* g_current = nullptr;
std::atomic<uint64_t> g_nextRunId{1};

// At most this many physics steps per frame; the rest of a longer stall is dropped.
constexpr int kMaxPhysicsStepsPerFrame = 17;

// The systems of each phase of the frame, in the order they run.
constexpr SystemSlot kBeginFrameOrder[] = {
    SystemSlot::Render,  // window and platform events (handed to input as they come)
    SystemSlot::Input,   // devices, latched edges, pointer samples, scripted input
    SystemSlot::Audio,   // pause follows the window
    SystemSlot::Tweens,  // tweened values are in place before layout, start and update
    SystemSlot::Ui,      // layout, then pointer routing to the controls
    SystemSlot::Other,
};
constexpr SystemSlot kPhysicsStepOrder[] = {
    SystemSlot::Physics,  // simulation, triggers, collisions
    SystemSlot::Input,    // every reader of this step has polled: step edges end
    SystemSlot::Other,
};
constexpr SystemSlot kRenderOrder[] = {
    SystemSlot::Render,  // visibility, 3D drawing, the interface as its overlay
    SystemSlot::Ui,      // the interface without a device (layout only)
    SystemSlot::Other,
};
constexpr SystemSlot kEndFrameOrder[] = {
    SystemSlot::Render,  // present and frame pacing
    SystemSlot::Audio,   // listener and sources follow the finished frame
    SystemSlot::Other,
};

template <size_t N>
constexpr std::span<const SystemSlot> order(const SystemSlot (&slots)[N]) {
    return {slots, N};
}

constexpr std::span<const SystemSlot> kPhaseOrder[] = {order(kBeginFrameOrder), order(kPhysicsStepOrder),
                                                      order(kRenderOrder), order(kEndFrameOrder)};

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

template <class F>
void Engine::forEachWithHook(HookWalk hook, F&& f) {
    std::vector<Component*>& list = hookLists_[hook];
    if (!hookListSorted_[hook]) {
        // Serials are unique, so a plain sort gives the one order (and allocates nothing).
        std::sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
            return a->owner_->serial_ != b->owner_->serial_ ? a->owner_->serial_ < b->owner_->serial_
                                                            : a->serial_ < b->serial_;
        });
        hookListSorted_[hook] = true;
    }
    // Index loop: components added meanwhile are appended and not started yet.
    for (size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (c.started_ && c.enabledCalled_ && !c.destroyPending_ && !c.owner_->destroyPending_) f(c);
    }
}

template <class F>
void Engine::forEachSystem(FramePhase phase, F&& f) {
    // Index loops: a system may be added meanwhile (tweens on first use); a removed one is null.
    ++systemWalks_;
    for (SystemSlot slot : kPhaseOrder[phase])
        for (size_t i = 0; i < systems_.size(); ++i)
            if (systems_[i] && systems_[i]->slot() == slot) f(*systems_[i]);
    if (--systemWalks_ == 0) std::erase(systems_, nullptr);
}

// The frame. Every moment the game relies on happens here, in this order.
void Engine::runFrame() {
    // 1. Time: real time since the last frame; game time scaled, then clamped, frozen while paused.
    double nowClock = clock_->now();
    double real = std::max(0.0, nowClock - lastClock_);
    lastClock_ = nowClock;
    ++time_.frameCount;
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    time_.deltaTime = paused_ ? 0.0 : std::min(real * time_.timeScale, Time::maximumDeltaTime);
    time_.time += time_.deltaTime;
    time_.playTime += (!paused_ && time_.timeScale == 0.0) ? std::min(real, Time::maximumDeltaTime) : time_.deltaTime;

    // 2. Systems begin the frame (kBeginFrameOrder): platform events, input, audio, tweens, interface.
    forEachSystem(BeginFramePhase, [](EngineSystem& s) { s.beginFrame(); });

    // 3. Components enabled since the last frame get start() before any step or update.
    startPendingComponents();

    // 4. Physics steps of 0.02 s for the game time that has accumulated.
    fixedSteps();

    // 5. Components added during the physics steps start before their first update.
    startPendingComponents();

    // 6. Every frame.
    forEachWithHook(UpdateWalk, [](Component& c) { c.update(); });

    // 7. Timed calls, then sequences that wait for a frame, for seconds or for a condition.
    scheduler_.runTimedCalls(frameTimes());
    scheduler_.resumeFrameWaits(frameTimes());

    // 8. After all updates.
    forEachWithHook(LateUpdateWalk, [](Component& c) { c.lateUpdate(); });

    // 9. Systems render (kRenderOrder): visibility and drawing.
    forEachSystem(RenderPhase, [](EngineSystem& s) { s.render(); });

    // 10. Sequences that wait for the end of the frame.
    scheduler_.resumeEndOfFrame(frameTimes());

    // 11. Systems close the frame (kEndFrameOrder): present, pacing, audio.
    forEachSystem(EndFramePhase, [](EngineSystem& s) { s.endFrame(); });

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
        forEachWithHook(FixedUpdateWalk, [](Component& c) { c.fixedUpdate(); });
        // Systems step (kPhysicsStepOrder): simulation and contacts, then input's step edges.
        forEachSystem(PhysicsStepPhase, [](EngineSystem& s) { s.physicsStep(Time::fixedDeltaTime); });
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
        if (c->started_ || c->destroyPending_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->start();
    }
    // Torn-down ones leave in releaseTornDown; the rest wait for their next enabling.
    std::erase_if(pendingStart_, [](Component* c) {
        if (c->started_ || !c->enabledCalled_) c->queuedForStart_ = false;
        return !c->queuedForStart_;
    });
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
        if (!c.started_ && !c.queuedForStart_) {
            c.queuedForStart_ = true;
            pendingStart_.push_back(&c);
        }
    }
}

void Engine::enlist(Component& c, uint8_t frameHooks) {
    c.serial_ = nextComponentSerial_++;
    c.frameHooks_ = frameHooks;
    for (int hook = 0; hook < 3; ++hook) {
        if (!(frameHooks & (1u << hook))) continue;
        std::vector<Component*>& list = hookLists_[hook];
        // Mostly added to the newest object: the list stays in order without sorting.
        if (!list.empty() && list.back()->owner_->serial_ > c.owner_->serial_) hookListSorted_[hook] = false;
        list.push_back(&c);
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
    o.serial_ = nextObjectSerial_++;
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
    componentDestroyRequested_ = true;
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
    for (auto* s : systems_)
        if (s) s->componentDestroyed(c);
    c.tornDown_ = true;
    tornDownWaiting_ = true;
}

void Engine::tearDownObject(GameObject& object) {
    // Children first, so each object sees its own teardown with its parent still there.
    while (!object.transform().children().empty())
        tearDownObject(object.transform().children().back()->gameObject());
    object.destroyPending_ = true;
    // Every component is disabled before the first one is destroyed.
    for (auto& c : object.components_) disableForTeardown(*c);
    for (auto& c : object.components_)
        if (!c->tornDown_) tearDown(*c);
    for (auto* s : systems_)
        if (s) s->objectDestroyed(object);
    object.transform().detachFromParent();
    object.tornDown_ = true;
    tornDownWaiting_ = true;
}

void Engine::releaseTornDown() {
    if (!tornDownWaiting_) return;
    tornDownWaiting_ = false;
    // The walks forget them before they are freed (a component added during its object's
    // teardown goes with the object).
    auto going = [](const Component* c) { return c->tornDown_ || c->owner_->tornDown_; };
    for (auto& list : hookLists_) std::erase_if(list, going);
    std::erase_if(pendingStart_, going);
    if (componentDestroyRequested_) {
        componentDestroyRequested_ = false;
        for (auto& o : objects_)
            if (!o->tornDown_ && std::erase_if(o->components_, [](auto& c) { return c->tornDown_; }) > 0)
                ++o->componentsVersion_;
    }
    std::erase_if(objects_, [](auto& o) { return o->tornDown_; });
}

void Engine::destroyPending() {
    // Teardown hooks may destroy more; repeat until nothing is left, bounded against loops.
    // Nothing is freed before every round is done, so hooks still see what is going.
    for (int round = 0; destroyRequested_ && round < 16; ++round) {
        destroyRequested_ = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (o.tornDown_) continue;
            if (o.destroyPending_) {
                // Tear down the topmost pending ancestor with its whole hierarchy.
                GameObject* top = &o;
                while (top->transform().parent() && top->transform().parent()->gameObject().destroyPending_)
                    top = &top->transform().parent()->gameObject();
                tearDownObject(*top);
                continue;
            }
            if (!componentDestroyRequested_) continue;
            for (size_t j = 0; j < o.components_.size(); ++j) {
                Component& c = *o.components_[j];
                if (!c.destroyPending_ || c.tornDown_) continue;
                disableForTeardown(c);
                tearDown(c);
            }
        }
    }
    releaseTornDown();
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
    // Objects made by teardown hooks are appended and met later in this walk.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        Scene* s = o.tornDown_ || o.transform().parent() ? nullptr : o.scene_;
        if (s && s->loaded_ && (includePersistent || !s->persistent_)) tearDownObject(o);
    }
    releaseTornDown();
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
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) {
    std::replace(systems_.begin(), systems_.end(), system, static_cast<EngineSystem*>(nullptr));
    if (systemWalks_ == 0) std::erase(systems_, nullptr);
}

void Engine::quit() {
    if (quitting_) return;
    quitting_ = true;
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t j = 0; j < objects_[i]->components_.size(); ++j)
            if (objects_[i]->components_[j]->awoken_) objects_[i]->components_[j]->onApplicationQuit();
    unloadScenes(true);
    for (auto& list : hookLists_) list.clear();
    pendingStart_.clear();
    objects_.clear();
    scenes_.clear();
    activeScene_ = nullptr;
    scheduler_.stopAll();
}

}  // namespace tw
