/*
 * Sets up and runs the game in an SDL window, from checking the folders to the exit status.
 * RunDesktop readies the data folder, settings, assets and display in turn, and a failure at one
 * of these steps prints a message and returns 1. It then builds a Game over the window and adds
 * two loop hooks, one in which DesktopInput turns SDL events into Game calls and one that draws
 * and presents. DesktopInput remembers the held left button and the touching fingers between
 * frames. After the loop ends, Game::Close still steps frames so that last requests can leave.
 */
#include "app/desktop.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/game.h"
#include "app/game_view.h"
#include "app/install.h"
#include "app/settings.h"
#include "boot/dev/dev_rules.h"
#include "engine/log/log.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/window.h"
#include "engine/render/image.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/input/pointer_target.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/websocket.h"
#include "platform/storage/files.h"
#include "platform/storage/keyring.h"

namespace Velkar {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoDisplay =
    "there is no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY "
    "reaches one). Run it from a desktop session.";

// Returns the failing exit status, so a caller can print and leave in one statement: return
// Complain(...).
int Complain(const std::string& message) {
    std::cerr << "drumvale: " << message << '\n';
    return 1;
}

// An empty result is no error: it lets the key chain in Handle go on to its letter and space
// branches.
std::optional<Engine::UiKey> UiKeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_BACKSPACE:
            return Engine::UiKey::Backspace;
        case SDLK_DELETE:
            return Engine::UiKey::Delete;
        case SDLK_LEFT:
            return Engine::UiKey::Left;
        case SDLK_RIGHT:
            return Engine::UiKey::Right;
        case SDLK_HOME:
            return Engine::UiKey::Home;
        case SDLK_END:
            return Engine::UiKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Engine::UiKey::Enter;
        default:
            return std::nullopt;
    }
}

// A window without its icon is still a game to play, so a missing or broken file only warns.
void SetWindowIcon(Engine::Window& window, const fs::path& builtinContent) {
    const fs::path file = builtinContent / "app" / "window_icon.png";
    try {
        window.SetIcon(Engine::Image::Load(file.string()));
    } catch (const Engine::RenderError& failure) {
        Engine::LogWarning(Engine::LogChannel::Render, "no window icon: {}", failure.what());
    }
}

// Hands the window's events to the game, once per frame.
class DesktopInput {
public:
    // Borrows both objects, so they must outlive it; RunDesktop declares it after them for that
    // reason.
    DesktopInput(Game& game, Engine::Window& window) : game(game), window(window) {}

    // Drains the whole queue, so a press and its release that arrive within one frame are both
    // handled, in order.
    void Poll() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
    }

private:
    // SDL gives mouse positions in window units from the top left; the game wants pixels of its
    // own screen with y up, so the window's size goes along for the conversion.
    glm::vec2 ScreenPoint(int x, int y) const {
        return game.Metrics().FromWindow(glm::vec2(x, y), glm::vec2(window.Size()));
    }

    // Fingers feed only the developer panel's two-finger gesture; the mouse events SDL makes
    // of the first finger drive the game.
    void Finger(const SDL_TouchFingerEvent& finger, Uint32 type) {
        GestureInput input;
        // A landing finger is added before the count is taken, so it counts itself. With finger 7
        // down and 9 landing, touchCount is 2, fingers[1] is 9 and the phase is Began.
        if (type == SDL_FINGERDOWN) {
            fingers.push_back(finger.fingerId);
        }
        input.touchCount = static_cast<int>(fingers.size());
        const bool second = fingers.size() >= 2 && fingers[1] == finger.fingerId;
        if (second) {
            const glm::ivec2 size = window.Size();
            // SDL reports touches as fractions of the window: 0.5 across an 800 wide window
            // becomes 400.
            input.secondPosition = ScreenPoint(static_cast<int>(finger.x * size.x),
                                               static_cast<int>(finger.y * size.y));
            input.secondPhase = type == SDL_FINGERDOWN ? GestureInput::Phase::Began
                                : type == SDL_FINGERUP ? GestureInput::Phase::Ended
                                                       : GestureInput::Phase::Moved;
        }
        // Erased after the count, so a lifting finger is still included: lifting the second of two
        // reports touchCount 2 and Ended. If the first lifts instead, the other moves to index 0
        // and is no longer the second.
        if (type == SDL_FINGERUP) std::erase(fingers, finger.fingerId);
        // The first finger's landing and moves are not passed on, but a lift is, whichever finger
        // it was.
        if (second || type == SDL_FINGERUP) game.DeveloperInput(input);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                game.Loop().Quit();
                break;
            case SDL_APP_LOWMEMORY:
                game.LowMemory();
                break;
            // A phone tells the app's trips to the background; a desktop tells the window's.
            case SDL_APP_WILLENTERBACKGROUND:
                Background(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Background(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    pressed = true;
                    game.PointerDown(ScreenPoint(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves without a held left button are dropped, so hovering never reaches the game
                // as a drag.
                if (pressed) game.PointerMove(ScreenPoint(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release whose press was already ended by a lost focus or a trip to the
                // background is ignored here.
                if (event.button.button == SDL_BUTTON_LEFT && pressed) {
                    pressed = false;
                    game.PointerUp(ScreenPoint(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                // preciseY keeps the fractions of a smooth wheel or touchpad, which the
                // whole-number y would lose.
                game.Wheel(ScreenPoint(x, y), event.wheel.preciseY);
                break;
            }
            case SDL_KEYDOWN:
                // The order of the branches matters: Left Control with D must be tested before the
                // letters, or it would arrive as the letter d. Its repeats match no branch, since
                // the letter branch refuses repeats too.
                if (event.key.keysym.sym == SDLK_d && (event.key.keysym.mod & KMOD_LCTRL) &&
                    !event.key.repeat) {
                    game.DeveloperInput({.controlD = true});
                } else if (event.key.keysym.sym == SDLK_ESCAPE ||
                           event.key.keysym.sym == SDLK_AC_BACK) {
                    // The repeat test sits inside the branch, so holding the key goes back once
                    // and its repeats end here.
                    if (!event.key.repeat) game.Back();
                } else if (const auto key = UiKeyOf(event.key.keysym.sym)) {
                    // Repeats pass through here, so a held Backspace or arrow keeps acting.
                    game.Key(*key);
                } else if (event.key.keysym.sym >= SDLK_a && event.key.keysym.sym <= SDLK_z &&
                           !event.key.repeat) {
                    // SDL's codes for a to z are consecutive: SDLK_c minus SDLK_a is 2, which
                    // gives 'c'.
                    game.Letter(static_cast<char>('a' + (event.key.keysym.sym - SDLK_a)));
                } else if (event.key.keysym.sym == SDLK_SPACE && !event.key.repeat) {
                    game.Letter(' ');
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                Finger(event.tfinger, event.type);
                break;
            case SDL_TEXTINPUT:
                // Typed characters come as their own event beside the key press, with shift and
                // keyboard layout applied. One stroke can therefore reach both Letter and Text.
                game.Text(event.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Asks for the drawable size rather than using the event's numbers, which
                        // are window units and differ from pixels on a scaled display.
                        game.SetScreenPixels(window.DrawableSize());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        game.Loop().SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The button's release goes to another window: the game ends the press.
                        pressed = false;
                        game.Loop().SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Background(true);
                        break;
                    // A window that was maximised comes back from the task bar maximised.
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        Background(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }

    // Minimised or in the background: the loop pauses the sound and ends any press.
    void Background(bool away) {
        if (away) pressed = false;
        game.Loop().SetPaused(away);
    }

    Game& game;
    Engine::Window& window;
    bool pressed = false;
    // Fingers now touching, in the order they landed; index 1 is the second finger.
    std::vector<SDL_FingerID> fingers;
};

}  // namespace

int RunDesktop(const AppOptions& options) {
    const fs::path dataFolder =
        options.dataFolder ? *options.dataFolder : Platform::Files::DefaultDataFolder();
    // With an error code nothing is thrown, and a folder that already exists is no error.
    std::error_code error;
    fs::create_directories(dataFolder, error);
    if (error) return Complain("cannot make the data folder " + dataFolder.string());
    // An existing folder passes the step above even when it is read-only, so writing is tested
    // separately.
    if (!Platform::Files::CanWriteIn(dataFolder)) {
        return Complain("cannot write the data folder " + dataFolder.string() +
                        "; choose another with --data");
    }

    const fs::path settingsFile =
        options.settingsFile ? *options.settingsFile : dataFolder / "settings.json";
    ClientSettings settings;
    try {
        settings = ReadSettings(settingsFile);
    } catch (const SettingsError& failure) {
        Complain(failure.what());
        // The hint is for a player who named no file; the status is returned below because this
        // branch prints twice.
        if (!options.settingsFile) {
            std::cerr << "drumvale: pass the server's settings with --settings FILE; ./play "
                         "starts the local sandbox and does that for you.\n";
        }
        return 1;
    }

    const InstallFolders install = FindInstall();
    if (install.assets.empty()) {
        return Complain("the game's assets/ folder is not beside the program or above it (" +
                        install.programFolder.string() + ")");
    }

    const char* requestedDriver = std::getenv("SDL_VIDEODRIVER");
    // A variable set to nothing counts as unnamed. A named driver skips both display checks, so
    // offscreen or dummy can be chosen on purpose.
    const bool driverNamed = requestedDriver && *requestedDriver;
    if (!driverNamed && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        return Complain(kNoDisplay);
    }
    // Declared outside the try block below, so the window outlives the game and view that use it,
    // also when an exception unwinds them.
    std::unique_ptr<Engine::Window> window;
    try {
        Engine::WindowOptions windowOptions;
        windowOptions.title = "Drumvale";
        window = Engine::Window::Open(windowOptions);
    } catch (const Engine::DisplayUnavailable&) {
        return Complain(kNoDisplay);
    } catch (const Engine::RenderError& failure) {
        return Complain(std::string("the display cannot draw the game: ") + failure.what());
    }
    // SDL falls back to a driver that shows nothing when no display answers.
    const char* current = SDL_GetCurrentVideoDriver();
    // The driver name may be null, and a string_view must not be built from null.
    const std::string_view driver = current ? current : "";
    if (!driverNamed && (driver == "offscreen" || driver == "dummy")) return Complain(kNoDisplay);
    SetWindowIcon(*window, install.builtinContent);

    try {
        GameSetup setup;
        setup.settings = std::move(settings);
        setup.dataFolder = dataFolder;
        setup.assetsFolder = install.assets;
        setup.builtinContentFolder = install.builtinContent;
        // Must be set: Game falls back to a virtual clock when it gets none.
        setup.clock = Engine::Clock::Real();
        setup.http = std::make_unique<Platform::CurlHttpClient>();
        // Game passes its own dispatcher here, which posts socket events to its loop.
        setup.sockets = [](std::string url, Platform::WebSocketHandlers handlers,
                           Platform::Dispatcher dispatcher) {
            return Platform::MakeBeastWebSocket(std::move(url), std::move(handlers),
                                                std::move(dispatcher));
        };
        setup.keyring = Platform::MakeSystemKeyring();
        setup.screenPixels = window->DrawableSize();
        Game game(std::move(setup));
        GameView view(game, *window);
        view.FitSamplesToFrame(1000.0 / window->RefreshHz());
        DesktopInput input(game, *window);
        SDL_StartTextInput();
        // Both hooks borrow locals of this block, so the loop may step only while these live, as
        // it does in Run and in Close.
        game.Loop().AddHook(Engine::LoopPhase::Input, [&input] { input.Poll(); });
        game.Loop().AddHook(Engine::LoopPhase::Draw, [&view, &window] {
            view.Draw();
            window->Present();
        });
        game.Start();
        // The loop paces its frames to the display: where the swap waits for the display, the
        // frame already took that long; where it returns at once (no vertical sync, a software
        // renderer), the loop waits out the rest of the frame instead of drawing the next.
        game.Loop().Run(1000.0 / window->RefreshHz());
        // What the quit sent (a claim, levels not yet sent) still reaches the server.
        game.Close([&game] {
            // Run no longer paces frames here, so the delay does. Close calls this at least twice,
            // then while requests are running, until its grace of 5000 ms is over; Step runs the
            // hook that polls for their answers.
            SDL_Delay(static_cast<Uint32>(Engine::Loop::kFrameMs));
            game.Loop().Step();
        });
    } catch (const std::exception& failure) {
        return Complain(std::string("the game stopped: ") + failure.what());
    }
    return 0;
}

}  // namespace Velkar
