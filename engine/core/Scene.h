#pragma once
// A named set of root objects built by code. A scene is loaded once its objects have been
// activated; objects of a scene that is still being built stay dormant.
#include <memory>
#include <string>

namespace tw {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    /// The scene that keeps objects marked to survive scene loads.
    bool isPersistent() const { return persistent_; }

private:
    friend class Engine;
    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
};

/// A background scene load: progress climbs to 0.9 while building; with activation allowed it
/// activates, reports done and progress 1.
class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    Scene* staged_ = nullptr;
    size_t nextStep_ = 0;
};

}  // namespace tw
