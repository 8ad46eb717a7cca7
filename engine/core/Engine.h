#pragma once
// The engine instance: owns the scene objects, the loaded scenes, the clock, the step sequences
// and the systems (physics, rendering, input, audio) that plug into its frame loop. One engine
// is current at a time; the game reaches it through Engine::current().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace tw {

/// Which system a system is. The frame runs the systems of each phase in the order its table
/// in Engine.cpp (runFrame) lists their slots, whatever order they were made in; systems of the
/// same slot run in the order they were added, `Other` ones after all the named ones.
enum class SystemSlot : uint8_t { Render, Input, Audio, Tweens, Ui, Physics, Other };

/// A subsystem that takes part in the frame loop. Every hook has an empty default.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual SystemSlot slot() const { return SystemSlot::Other; }
    virtual void beginFrame() {}                     // platform events, input devices
    virtual void physicsStep(double /*dt*/) {}       // after fixedUpdate: simulate, then contacts
    virtual void render() {}                         // after lateUpdate: visibility, drawing
    virtual void endFrame() {}                       // after end-of-frame sequences
    virtual void objectDestroyed(GameObject& /*object*/) {}
    virtual void componentDestroyed(Component& /*component*/) {}
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);  // default: a real clock
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine made most recently and still alive, or none.
    static Engine* current();
    /// Differs for every engine made in this process (a new run of the game).
    uint64_t runId() const { return runId_; }

    // --- The frame loop ---
    /// One frame: reads the clock and runs the whole frame sequence (Engine.cpp, runFrame).
    void runFrame();
    /// Tests: with a ManualClock, advances it by `seconds` and runs one frame.
    void step(double seconds);
    /// Tests: runs frames of `frameSeconds` until `seconds` of clock time have passed.
    void run(double seconds, double frameSeconds = 1.0 / 60.0);
    ManualClock* manualClock() const;

    const Time& time() const { return time_; }
    void setTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    /// While paused (window in the background) game time stands still.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    /// Calls onApplicationQuit everywhere, then unloads every scene. Idempotent.
    void quit();
    bool quitting() const { return quitting_; }
    /// Set when the game asks to stop (the executable ends its loop).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- Objects ---
    /// A new active root object in the active scene.
    GameObject& createObject(std::string name);
    GameObject& createObject(std::string name, Transform* parent);
    /// Destroys at the end of the frame (children with it). Destroying twice is harmless.
    void destroy(GameObject& object);
    void destroy(Component& component);
    /// Keeps the root of this object through scene loads.
    void dontDestroyOnLoad(GameObject& object);

    /// The first component of type T on an active object in the loaded scenes, or none.
    template <class T> T* findObjectOfType() const {
        for (auto& o : objects_)
            if (!o->isDestroyPending() && o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->isDestroyPending() && o->activeInHierarchy())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    /// The first active object with this name, or none.
    GameObject* find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- Scenes ---
    using SceneBuilder = std::function<void(Engine&, Scene&)>;
    void registerScene(std::string name, SceneBuilder builder);
    /// A scene built in steps: a background load runs one step per frame, its progress
    /// climbing to 0.9 as the steps are done; a load now runs them all at once.
    void registerSceneSteps(std::string name, std::vector<SceneBuilder> steps);
    bool hasScene(std::string_view name) const;
    /// Replaces the loaded scenes by a new one at the end of this frame.
    void loadScene(std::string name);
    /// Builds the scene over the next frames; it activates once allowed (AsyncSceneLoad).
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string name);
    Scene* activeScene() const { return activeScene_; }
    /// Builds and activates a scene now (start-up, tests).
    Scene& loadSceneNow(std::string name);
    /// Increases each time a scene is activated.
    uint64_t sceneLoadCount() const { return sceneLoadCount_; }

    // --- Sequences and systems ---
    SequenceScheduler& scheduler() { return scheduler_; }
    FrameTimes frameTimes() const { return {time_.frameCount, time_.time, time_.unscaledTime}; }
    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);
    /// The first added system of type T, or none.
    template <class T> T* findSystem() const {
        for (EngineSystem* s : systems_)
            if (T* t = dynamic_cast<T*>(s)) return t;  // dynamic_cast of null is null
        return nullptr;
    }

    /// Raised on application pause (true) and resume (false).
    Event<bool> onApplicationPause;
    /// Raised after each physics step, before end-of-physics-step sequences resume.
    Event<> onPhysicsStepEnd;

    // Called by objects and components; not for game code.
    void wake(Component& component);
    /// Enters a new component in the walks of the per-frame hooks its type declares.
    void enlist(Component& component, uint8_t frameHooks);

private:
    enum FramePhase { BeginFramePhase, PhysicsStepPhase, RenderPhase, EndFramePhase };
    template <class F> void forEachSystem(FramePhase phase, F&& f);
    void startPendingComponents();
    void fixedSteps();
    template <class F> void forEachLiveComponent(F&& f);
    /// The hook walks, by the index of their FrameHook bit.
    enum HookWalk { FixedUpdateWalk, UpdateWalk, LateUpdateWalk };
    /// Walks the live, started components whose type declares the hook.
    template <class F> void forEachWithHook(HookWalk hook, F&& f);
    void destroyPending();
    /// Disables and destroys the object, its children first; it is freed by releaseTornDown.
    void tearDownObject(GameObject& object);
    /// Frees every torn-down object and component in one pass over each list.
    void releaseTornDown();
    void disableForTeardown(Component& component);
    /// onDestroy, then the component's sequences, timed calls and system entries go.
    void tearDown(Component& component);
    void activatePendingScene();
    void unloadScenes(bool includePersistent);
    Scene* buildScene(const std::string& name);
    const std::vector<SceneBuilder>* stepsOf(const std::string& name) const;
    void runBuildStep(Scene& scene, const SceneBuilder& step);
    void activateScene(Scene& scene);

    uint64_t runId_;
    std::unique_ptr<Clock> clock_;
    double lastClock_ = 0.0;
    bool clockStarted_ = false;
    Time time_;
    double fixedAccumulator_ = 0.0;
    bool paused_ = false;
    bool quitting_ = false;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    Scene* buildTarget_ = nullptr;  // where new objects go while a scene is being built
    std::vector<std::pair<std::string, std::vector<SceneBuilder>>> builders_;
    std::string pendingSceneLoad_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
    uint64_t sceneLoadCount_ = 0;

    std::vector<Component*> pendingStart_;
    // Per-frame hook walks (fixedUpdate, update, lateUpdate): only components whose type
    // declares the hook, kept in object creation order, then component order.
    std::vector<Component*> hookLists_[3];
    bool hookListSorted_[3] = {true, true, true};
    uint64_t nextObjectSerial_ = 1;
    uint64_t nextComponentSerial_ = 1;
    bool destroyRequested_ = false;
    bool componentDestroyRequested_ = false;
    bool tornDownWaiting_ = false;
    SequenceScheduler scheduler_;
    std::vector<EngineSystem*> systems_;  // in the order they were added; null once removed
    int systemWalks_ = 0;
};

}  // namespace tw
