/*
 * Registers screens with the functions that open them, and offers the newest gallery through a
 * file-wide pointer. Galleries nest like a stack: destroying the current one brings back the one
 * before it. A scene must be added before its states, and duplicates throw while registering.
 */
#include "screens/gallery/gallery.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {
Gallery* current = nullptr;
}

Gallery::Gallery() : previous(current) {
    current = this;
}

Gallery::~Gallery() {
    // A gallery that is no longer the current one leaves the pointer alone.
    if (current == this) current = previous;
}

Gallery& Gallery::Current() {
    if (!current) throw std::logic_error("there is no gallery");
    return *current;
}

Gallery* Gallery::TryCurrent() {
    return current;
}

void Gallery::Add(std::string scene, Opener open, From from) {
    if (Find(scene)) throw std::logic_error("the gallery has scene " + scene + " twice");
    if (!open) throw std::logic_error("gallery entry " + scene + " has no way to open it");
    entries.push_back({std::move(scene), std::move(open), {}, from});
}

void Gallery::AddState(std::string_view scene, std::string state, StateSetter apply) {
    Entry* entry = FindMutable(scene);
    if (!entry) {
        throw std::logic_error("gallery state " + state + " names scene " + std::string(scene) +
                               ", which has no entry");
    }
    for (const State& existing : entry->states) {
        if (existing.name == state) {
            throw std::logic_error("the gallery has state " + state + " of " + std::string(scene) +
                                   " twice");
        }
    }
    entry->states.push_back({std::move(state), std::move(apply)});
}

void Gallery::Skip(std::string scene, std::string reason) {
    skipped.emplace_back(std::move(scene), std::move(reason));
}

// The pointer leads into `entries`, so a later Add may invalidate it; look the scene up again
// instead of keeping it.
const Gallery::Entry* Gallery::Find(std::string_view scene) const {
    for (const Entry& entry : entries) {
        if (entry.scene == scene) return &entry;
    }
    return nullptr;
}

Gallery::Entry* Gallery::FindMutable(std::string_view scene) {
    // Shares Find's search. Casting const away is allowed as this method runs on a non-const
    // gallery.
    return const_cast<Entry*>(std::as_const(*this).Find(scene));
}

bool Gallery::IsSkipped(std::string_view scene) const {
    for (const auto& [name, reason] : skipped) {
        if (name == scene) return true;
    }
    return false;
}

SceneManager& Gallery::Screens() {
    if (auto* manager = SceneManager::TryInstance()) return *manager;
    return *SceneManager::Create(Engine::SceneLoader::Current(), {});
}

}  // namespace Velkar
