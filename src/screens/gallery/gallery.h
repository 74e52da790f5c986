// The list of every screen the gallery shows, each opened with sample data.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.h"

namespace Velkar {

class SceneManager;

// Every screen adds itself here from its feature's register function: how to open it with
// sample data, and optionally further named states to show after opening. The gallery writes
// one picture per screen and per state, and fails on a registered scene with no entry.
class Gallery {
public:
    // Opens the screen, already on top when the task ends.
    using Opener = std::function<Engine::Task<>()>;
    // Moves the open screen into a further state (a tab, an error, a full list).
    using StateSetter = std::function<Engine::Task<>()>;

    struct State {
        std::string name;
        StateSetter apply;
    };
    // Where a picture's client stands when the opener runs: signed in with the veteran save and
    // at the home screen, as most screens are reached; or before the start-up, for the start-up's
    // own screens.
    enum class From { Home, Nothing };

    struct Entry {
        std::string scene;
        Opener open;
        std::vector<State> states;
        From from = From::Home;
    };

    Gallery();
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    // The gallery of the running game; throws when there is none.
    static Gallery& Current();
    static Gallery* TryCurrent();
    // The screen manager to open a picture's screens with: the running one, or one made now, as
    // pictures are taken outside a log-in.
    static SceneManager& Screens();

    // Adding a scene twice throws std::logic_error.
    void Add(std::string scene, Opener open, From from = From::Home);
    // A further state of a scene already added; a state name used twice throws.
    void AddState(std::string_view scene, std::string state, StateSetter apply);
    // Scenes that need no picture of their own (the first scene, loading screens that move on
    // by themselves), with the reason; the gallery does not fail on them.
    void Skip(std::string scene, std::string reason);

    const std::vector<Entry>& Entries() const { return entries; }
    const Entry* Find(std::string_view scene) const;
    bool IsSkipped(std::string_view scene) const;

private:
    Entry* FindMutable(std::string_view scene);

    std::vector<Entry> entries;
    std::vector<std::pair<std::string, std::string>> skipped;
    Gallery* previous = nullptr;
};

}  // namespace Velkar
