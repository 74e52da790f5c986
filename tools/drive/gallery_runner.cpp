#include "tools/drive/gallery_runner.h"

#include <algorithm>

#include <mutex>
#include <ostream>

#include "app/game.h"
#include "app/text_table.h"
#include "core/device/game_services.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/mask.h"
#include "screens/gallery/gallery.h"
#include "services/locale/localization_manager.h"
#include "tools/drive/driver.h"
#include "tools/drive/list_check.h"

namespace Velkar::Drive {

namespace fs = std::filesystem;

namespace {

// How long an opener may take, in game time, before the screen counts as stuck.
constexpr double kOpenMs = 10'000;
// Frames for tweens of opening to end before the picture is taken.
constexpr double kSettleMs = 2'000;
// The last part of them, over which an entry of a list that moves is under way, not at rest.
constexpr double kStillMs = 200;
// Where a signed-in picture starts.
constexpr std::string_view kHomeScene = "s_idle_menu";

// Warnings and errors logged while a screen opens; calls into features not built yet are not
// the screen's fault.
class WarningWatch final : public Engine::LogSink {
public:
    void Write(const Engine::LogRecord& record) override {
        if (record.level < Engine::LogLevel::Warning ||
            record.channel == Engine::LogChannel::Pending) {
            return;
        }
        const std::lock_guard lock(mutex);
        messages.push_back(record.message);
    }
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex);
        std::vector<std::string> out;
        out.swap(messages);
        return out;
    }

private:
    std::mutex mutex;
    std::vector<std::string> messages;
};

// Runs a gallery step to its end; the fault, or empty.
std::string RunStep(Driver& driver, const std::function<Engine::Task<>()>& step) {
    std::optional<Engine::Task<>> started;
    try {
        started = step();
    } catch (const std::exception& error) {
        return std::string("failed to open: ") + error.what();
    }
    Engine::Task<>& task = *started;
    if (!driver.RunUntil([&] { return task.IsDone(); }, kOpenMs)) {
        task.Cancel();
        return fmt::format("did not open within {} s", kOpenMs / 1000);
    }
    if (task.Failed()) {
        try {
            std::rethrow_exception(task.Error());
        } catch (const std::exception& error) {
            return std::string("failed to open: ") + error.what();
        } catch (...) {
            return "failed to open";
        }
    }
    if (task.IsCanceled()) return "was cancelled while opening";
    return {};
}

// A control scrolled out of its list's view is hidden by the view's mask, not off the screen.
bool ClippedAway(const Engine::Node& node, const Engine::Rect& rect) {
    for (const Engine::Node* up = node.Parent(); up != nullptr; up = up->Parent()) {
        const auto mask = up->Get<Engine::Mask>();
        const auto view = up->Get<Engine::RectTransform>();
        if (!mask || !mask->IsEnabled() || !view) continue;
        const Engine::Rect& shown = view->WorldRect();
        if (rect.Right() <= shown.x || rect.x >= shown.Right() || rect.Top() <= shown.y ||
            rect.y >= shown.Top()) {
            return true;
        }
    }
    return false;
}

// The part of a control's screen rectangle that the masks above it let through.
Engine::Rect VisiblePart(const Engine::Node& node, Engine::UiSystem& ui, Engine::Rect r) {
    for (const Engine::Node* up = node.Parent(); up != nullptr; up = up->Parent()) {
        const auto mask = up->Get<Engine::Mask>();
        const auto view = up->Get<Engine::RectTransform>();
        if (!mask || !mask->IsEnabled() || !view) continue;
        const Engine::Rect shown = ui.ScreenRectOf(*view);
        const float left = std::max(r.x, shown.x);
        const float bottom = std::max(r.y, shown.y);
        const float right = std::min(r.Right(), shown.Right());
        const float top = std::min(r.Top(), shown.Top());
        r = {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
    }
    return r;
}

// Texts that do not fit their boxes, controls a finger cannot reach on the screen and lists whose
// entries lie over one another or out of sight.
std::vector<std::string> CheckScreen(Game& game, const EntryPlaces& earlier, bool wantSeveral) {
    std::vector<std::string> faults;
    Engine::UiSystem& ui = game.Ui();
    ui.UpdateLayout();
    const glm::vec2 size = ui.ScreenSize();
    // Half a pixel of slack for rounding at the screen's edges.
    const Engine::Rect screen{-0.5f, -0.5f, size.x + 1, size.y + 1};
    const auto& loaded = game.Scenes().Scenes();
    for (const auto& scene : loaded) {
        if (!scene->Root()) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            if (const auto label = node.Get<Engine::Label>(); label && label->Overflows()) {
                faults.push_back(fmt::format("{}: the text \"{}\" overflows its box", node.Path(),
                                             label->Text()));
            }
            const auto control = node.Get<Engine::Selectable>();
            const auto rect = node.Get<Engine::RectTransform>();
            if (control && rect && rect->GetCanvas() && !ClippedAway(node, rect->WorldRect())) {
                const Engine::Rect r = VisiblePart(node, ui, ui.ScreenRectOf(*rect));
                if (r.x < screen.x || r.y < screen.y || r.Right() > screen.Right() ||
                    r.Top() > screen.Top()) {
                    faults.push_back(fmt::format(
                        "{}: the control lies off the screen ({:.0f},{:.0f} {:.0f}x{:.0f} on a "
                        "{:.0f}x{:.0f} screen)",
                        node.Path(), r.x, r.y, r.width, r.height, size.x, size.y));
                }
            }
            return true;
        });
        for (std::string& fault : CheckLists(*scene->Root(), ui, earlier, wantSeveral))
            faults.push_back(std::move(fault));
    }
    return faults;
}

// Where the entries of every loaded scene's lists stand now.
EntryPlaces PlaceAllEntries(Game& game) {
    EntryPlaces places;
    game.Ui().UpdateLayout();
    for (const auto& scene : game.Scenes().Scenes()) {
        if (scene->Root()) places.merge(PlaceEntries(*scene->Root(), game.Ui()));
    }
    return places;
}

}  // namespace

std::vector<GalleryFault> RunGallery(const GalleryOptions& options, std::ostream& out) {
    std::vector<GalleryFault> faults;
    DriverOptions driverOptions;
    driverOptions.save = "veteran";
    driverOptions.size = options.size;
    driverOptions.registerExtra = options.registerExtra;
    Driver driver(driverOptions);
    driver.OpenDrawing();
    driver.Fresh();

    std::vector<std::string> scenes = options.scenes;
    if (scenes.empty()) {
        scenes = driver.GetGame().Scenes().RegisteredNames();
        for (const Gallery::Entry& entry : driver.GetGame().Gallery().Entries()) {
            if (std::find(scenes.begin(), scenes.end(), entry.scene) == scenes.end()) {
                scenes.push_back(entry.scene);
            }
        }
    }
    std::error_code ignored;
    fs::create_directories(options.outputFolder, ignored);
    auto warnings = std::make_shared<WarningWatch>();
    Engine::AddLogSink(warnings);

    // One picture: a new client, the opener, the state, the checks, the file.
    const auto picture = [&](const std::string& scene, const Gallery::State* state) {
        const std::string name = state ? scene + "." + state->name : scene;
        driver.Fresh();
        if (options.language != LocalizationManager::kEnglish) {
            // Stored before the start, so that the start-up applies it as a returning player's.
            GameServices::Init(driver.GetGame().Files());
            GameServices::Profile().CurrentLanguage = options.language;
            GameServices::SaveData();
            // A screen opened without the start-up meets the texts a player's first scene builds.
            if (!LocalizationManager::TryInstance()) {
                (void)LocalizationManager::InitFromDocument(
                    driver.GetGame().Texts().ShippedDocument());
            }
            ApplyStoredLanguage();
        }
        warnings->Take();
        driver.TakeErrors();
        const Gallery::Entry* entry = driver.GetGame().Gallery().Find(scene);
        if (!entry) {
            faults.push_back({name, "the scene has no gallery entry"});
            return;
        }
        if (entry->from == Gallery::From::Home) {
            try {
                driver.GetGame().Start();
                driver.Wait(kHomeScene);
            } catch (const std::exception& error) {
                faults.push_back(
                    {name, std::string("the client did not reach home: ") + error.what()});
                return;
            }
            warnings->Take();
        }
        std::string fault = RunStep(driver, entry->open);
        if (fault.empty() && state) {
            // The state setter comes from the new client's registry, not the first one's.
            for (const Gallery::State& s : entry->states) {
                if (s.name == state->name) fault = RunStep(driver, s.apply);
            }
        }
        EntryPlaces earlier;
        if (fault.empty()) {
            driver.RunFor(kSettleMs - kStillMs);
            earlier = PlaceAllEntries(driver.GetGame());
            driver.RunFor(kStillMs);
        }
        for (const std::string& warning : warnings->Take()) faults.push_back({name, warning});
        for (const std::string& error : driver.TakeErrors()) faults.push_back({name, error});
        if (!fault.empty()) {
            faults.push_back({name, fault});
            return;
        }
        for (const std::string& problem :
             CheckScreen(driver.GetGame(), earlier, /*wantSeveral=*/state == nullptr)) {
            faults.push_back({name, problem});
        }
        const fs::path file = options.outputFolder / (name + ".png");
        driver.Shot(file);
        out << file.string() << '\n';
    };

    // Every picture of the run in order, a scene without an entry counting as one, so that the
    // shards split the list the same way whichever of them reads it.
    const int shards = std::max(1, options.shardCount);
    std::size_t index = 0;
    const auto mine = [&] { return static_cast<int>(index++ % shards) == options.shard; };
    for (const std::string& scene : scenes) {
        const Gallery& gallery = driver.GetGame().Gallery();
        const Gallery::Entry* entry = gallery.Find(scene);
        if (!entry) {
            if (!gallery.IsSkipped(scene) && mine()) {
                faults.push_back({scene, "the scene has no gallery entry"});
            }
            continue;
        }
        const std::vector<Gallery::State> states = entry->states;
        if (mine()) picture(scene, nullptr);
        for (const Gallery::State& state : states) {
            if (mine()) picture(scene, &state);
        }
    }
    Engine::RemoveLogSink(warnings);
    return faults;
}

}  // namespace Velkar::Drive
