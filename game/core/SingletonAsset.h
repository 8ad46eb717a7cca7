#pragma once
// The single-instance accessor for shared data assets: the first `Instance()` loads the asset
// from the resource folder at T::assetPath (a JSON record); a missing or broken asset is logged
// by the resource loader and the asset keeps its defaults.
#include <memory>

#include "engine/resources/Resources.h"

namespace tide {

template <class T>
class SingletonAsset {
public:
    static T* Instance() {
        if (!isInitialized_) {
            if (!instance_) {
                instance_ = std::make_unique<T>();
                tw::Resources::loadRecord(T::assetPath, *instance_);
            }
            isInitialized_ = true;
        }
        return instance_.get();
    }
    /// Tests and tools: replace the loaded asset.
    static void setInstance(std::unique_ptr<T> asset) {
        instance_ = std::move(asset);
        isInitialized_ = static_cast<bool>(instance_);
    }

private:
    static inline std::unique_ptr<T> instance_;
    static inline bool isInitialized_ = false;
};

}  // namespace tide
