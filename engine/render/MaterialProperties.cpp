/*
 * Interns property names as small integers and stores typed values under them. The name table is
 * shared by the whole process and guarded by a mutex, while each property set is a plain unlocked
 * list searched from front to back. Getters and setters turn the name into an id first, and
 * resolveProperty() looks through the layers by id alone.
 */
#include "engine/render/MaterialProperties.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace tw {
namespace {

struct Names {
    std::mutex mutex;
    std::unordered_map<std::string, PropertyId> ids;
    std::vector<std::string> names;
};

Names& names() {
    static Names n;
    return n;
}

}  // namespace

// An id is the name's index in the names list: the first name gets 0, the next 1. Entries are not
// removed, so an id stays valid for the life of the process. Even a mere lookup, such as has(),
// registers a new name.
PropertyId propertyId(std::string_view name) {
    Names& n = names();
    std::lock_guard lock(n.mutex);
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    const PropertyId id = static_cast<PropertyId>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& propertyName(PropertyId id) {
    Names& n = names();
    std::lock_guard lock(n.mutex);
    // at() throws std::out_of_range for an id that was not handed out.
    return n.names.at(static_cast<size_t>(id));
}

const PropertyValue* MaterialProperties::find(PropertyId id) const {
    for (const auto& [key, value] : entries_)
        if (key == id) return &value;
    return nullptr;
}

// Finds or adds the entry, so an id occurs at most once. A change of type resets the whole value
// first, which also drops a texture held before. The reference lasts only until the list next
// changes.
PropertyValue& MaterialProperties::set(PropertyId id, PropertyType type) {
    for (auto& [key, value] : entries_) {
        if (key == id) {
            if (value.type != type) value = PropertyValue{};
            value.type = type;
            return value;
        }
    }
    PropertyValue v;
    v.type = type;
    entries_.emplace_back(id, std::move(v));
    return entries_.back().second;
}

void MaterialProperties::remove(std::string_view name) {
    const PropertyId id = propertyId(name);
    std::erase_if(entries_, [id](const auto& e) { return e.first == id; });
}

// Types are not converted: a property stored by setInt() gives the fallback here.
float MaterialProperties::getFloat(std::string_view name, float fallback) const {
    const PropertyValue* v = find(propertyId(name));
    return v && v->type == PropertyType::Float ? v->f : fallback;
}

int MaterialProperties::getInt(std::string_view name, int fallback) const {
    const PropertyValue* v = find(propertyId(name));
    return v && v->type == PropertyType::Int ? v->i : fallback;
}

Color MaterialProperties::getColor(std::string_view name, Color fallback) const {
    const PropertyValue* v = find(propertyId(name));
    return v && v->type == PropertyType::Color ? v->color : fallback;
}

std::shared_ptr<Texture> MaterialProperties::getTexture(std::string_view name) const {
    const PropertyValue* v = find(propertyId(name));
    return v && v->type == PropertyType::Texture ? v->texture : nullptr;
}

// Presence decides, not the value: a block that holds 0 still hides a material's 5.
const PropertyValue* resolveProperty(PropertyId id, const MaterialProperties* block,
                                     const MaterialProperties& material, const MaterialProperties& shaderDefaults) {
    if (block)
        if (const PropertyValue* v = block->find(id)) return v;
    if (const PropertyValue* v = material.find(id)) return v;
    return shaderDefaults.find(id);
}

}  // namespace tw
