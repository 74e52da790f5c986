// Clip files and the particle tag: what ships reads, and broken files name the place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/animation_tags.h"
#include "engine/animation/clip/clip_file.h"
#include "engine/animation/particles/ui_particles.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/ui/tags/ui_tags.h"

namespace Velkar::Engine {
namespace {

// The shipped clips are found below the folder in DRUMVALE_SOURCE. Without that variable the test
// has to be started from the source root, as the path is then relative to the working directory.
std::filesystem::path ClipsFolder() {
    const char* source = std::getenv("DRUMVALE_SOURCE");
    return std::filesystem::path(source ? source : ".") / "assets" / "clips";
}

TEST(ClipFile, ReadsCurvesKeysAndEvents) {
    // The second argument is only a label for the text; error messages start with it.
    const ClipPtr clip = ParseClip(R"({
        "name": "Glow", "length": 2, "loop": true,
        "curves": [
            {"path": "icon", "property": "colour", "interpolation": "step",
             "keys": [[0, 1, 0, 0], [1, 0, 1, 0, 0.5]]},
            {"property": "float", "name": "fill", "keys": [[0, 0], [2, 1]]}
        ],
        "events": [{"time": 1.5, "name": "shine", "argument": "big"}, {"time": 0.5, "name": "a"}]
    })",
                                   "test.json");
    EXPECT_EQ(clip->name, "Glow");
    EXPECT_TRUE(clip->loop);
    EXPECT_FLOAT_EQ(clip->Length(), 2);
    ASSERT_EQ(clip->curves.size(), 2u);
    EXPECT_EQ(clip->curves[0].interpolation, Interpolation::Step);
    // A key is its time followed by the values, so four numbers on a colour curve are time, red,
    // green and blue, and alpha is filled in. The fifth number of the other key sets alpha to 0.5.
    EXPECT_EQ(clip->curves[0].Sample(0.5f), glm::vec4(1, 0, 0, 1));  // a colour's alpha is 1
    EXPECT_EQ(clip->curves[0].Sample(1), glm::vec4(0, 1, 0, 0.5f));
    // No interpolation is named for this curve, so it is linear: halfway between 0 and 1.
    EXPECT_FLOAT_EQ(clip->curves[1].Sample(1).x, 0.5f);
    ASSERT_EQ(clip->events.size(), 2u);
    // The file lists the event at 1.5 before the one at 0.5, so this order shows that reading
    // sorts them.
    EXPECT_EQ(clip->events[0].name, "a");  // kept in time order
    EXPECT_EQ(clip->events[1].argument, "big");
}

TEST(ClipFile, BrokenFilesNameTheirPlace) {
    // Messages are compared in full: the label, the path to the faulty element with its indexes,
    // then the reason. Changing the wording in the parser means changing it here.
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"curves": [{"property": "colr", "keys": [[0, 1]]}]})",
         "bad.json: curves[0].property: unknown property 'colr'"},
        {R"({"curves": [{"property": "scale", "keys": [[0, 1], [1]]}]})",
         "bad.json: curves[0].keys[1]: a key is [time, x] up to [time, x, y, z, w]"},
        {R"({"curves": [{"property": "float", "keys": [[0, 1]]}]})",
         "bad.json: curves[0]: a float curve needs a name"},
        {R"({"curves": [{"property": "scale", "interpolation": "smooth", "keys": [[0, 1]]}]})",
         "bad.json: curves[0].interpolation: unknown interpolation 'smooth'"},
        {R"({"events": [{"time": 1}]})", "bad.json: events[0]: an event needs a name"},
        {R"([1, 2])", "bad.json: top: a clip is a JSON object"},
    };
    for (const auto& c : cases) {
        try {
            ParseClip(c.json, "bad.json");
            // Reached only if ParseClip accepts the broken text; without it such a row would pass
            // unnoticed.
            ADD_FAILURE() << c.json;
        } catch (const ClipError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // Here the JSON itself is cut off. A syntax error must also arrive as a ClipError, though its
    // wording is left open.
    EXPECT_THROW(ParseClip("{\"name\": ", "cut.json"), ClipError);
}

TEST(ClipFile, LibraryReadsWhatShipsOnceAndStaysInItsFolder) {
    ClipLibrary library(ClipsFolder());
    for (const char* name :
         {"ui/shield_fade_in", "ui/shield_fade_out", "ui/pop_in", "ui/badge_pulse"}) {
        const ClipPtr clip = library.Get(name);
        EXPECT_GT(clip->Length(), 0) << name;
        // Compares pointers, not contents: the second Get must hand out the clip already read.
        EXPECT_EQ(library.Get(name), clip);
    }
    // Events are in time order, so back() is the last one to fire.
    EXPECT_EQ(library.Get("ui/shield_fade_in")->events.back().name, "OnFadedIn");
    EXPECT_THROW(library.Get("ui/missing"), ClipError);
    // A name that climbs out of the folder is refused. The absolute path needs a case of its own,
    // because joining one to a std::filesystem::path replaces the folder instead of extending it.
    EXPECT_THROW(library.Get("../layouts/x"), ClipError);
    EXPECT_THROW(library.Get("/etc/passwd"), ClipError);
}

TEST(AnimationTags, ParticlesTagBuildsAnEmitter) {
    // The layouts come from strings, so the loader's folder only has to exist.
    LayoutLoader layouts(std::filesystem::temp_directory_path());
    RegisterUiTags(layouts);
    // The tags must be registered before LoadString, which has to know Particles to build it.
    RegisterAnimationTags(layouts);
    const auto tree = layouts.LoadString(R"(<Box name="root">
        <Particles name="sparkle" size="200,200" rate="0" burst="30" loop="false"
                   lifetime="0.5,1" speed="100,300" particleSize="20,40" shape="circle"
                   from="#ffd040" to="#ff802000"/>
    </Box>)",
                                         "fx/sparkle.xml");
    const auto particles = tree->Find("sparkle")->Get<UiParticles>();
    ASSERT_TRUE(particles);
    // The single number in burst="30" turns into one entry in the list of bursts.
    EXPECT_EQ(particles->Settings().bursts.size(), 1u);
    EXPECT_EQ(particles->Settings().bursts[0].count, 30);
    EXPECT_EQ(particles->Settings().shape, EmitterShape::Circle);
    EXPECT_FALSE(particles->Settings().loop);
    // The effect must not catch pointer hits meant for the UI beneath it.
    EXPECT_FALSE(particles->raycastTarget);
    // An unknown shape fails when the layout is loaded instead of falling back to a default.
    EXPECT_THROW(layouts.LoadString(R"(<Particles shape="square"/>)", "fx/bad.xml"), LayoutError);
}

}  // namespace
}  // namespace Velkar::Engine
