// The UI of the running game: screen size and safe area, the canvases, the layout pass, the
// draw pass, and pointer and text input routed by hit-testing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/object/signal.h"
#include "engine/render/rect.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar::Engine {

class Canvas;
class Component;
class FontLibrary;
class GlyphAtlas;
class Loop;
class Node;
class Object;
class RectTransform;
class Renderer2D;
class Theme;
struct Sprite;
struct UiDrawContext;

class UiSystem;

// While one lives, pointer presses are ignored (a request is on its way). Released on every
// way out of the scope that took it.
class InputLock {
public:
    InputLock() = default;
    explicit InputLock(UiSystem& ui);
    InputLock(InputLock&& other) noexcept;
    InputLock& operator=(InputLock&& other) noexcept;
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;
    ~InputLock();
    void Release();

private:
    std::weak_ptr<bool> alive;
    UiSystem* ui = nullptr;
};

// One per game (or test). It hooks itself into the loop: input holds in Update, layout in
// LateUpdate. Drawing is asked for by whoever owns the window, between clearing and presenting.
class UiSystem {
public:
    explicit UiSystem(Loop& loop);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Current();  // throws when there is none
    static UiSystem* TryCurrent();

    // Screen in pixels, y up from the lower-left corner.
    void SetScreenSize(glm::ivec2 pixels);
    glm::ivec2 ScreenSize() const { return screen; }
    // The part of the screen clear of notches and home bars, in pixels; the whole by default.
    void SetSafeArea(const Rect& pixels);
    Rect SafeAreaPixels() const;
    // A window position (y down, in window points) as a screen pixel.
    glm::vec2 FromWindow(glm::vec2 windowPoint, glm::vec2 windowSize) const;

    // Services the controls use; each may be absent in tests (text then measures as nothing).
    void SetFonts(const FontLibrary* value) { fonts = value; }
    const FontLibrary* Fonts() const { return fonts; }
    void SetTheme(std::shared_ptr<const Theme> value);
    // The theme set, or the built-in one.
    const Theme& GetTheme() const;
    void SetTranslator(std::function<std::string(std::string_view key)> fn);
    std::string Translate(std::string_view key) const;
    // Whether a text key has a text, asked quietly: a missing key is not reported. Without a
    // checker, whether the translator turns the key into another text.
    void SetTextChecker(std::function<bool(std::string_view key)> fn);
    bool HasText(std::string_view key) const;
    // Translates every label that shows a text key again (after a language change).
    void RefreshTexts();
    void SetSpriteResolver(std::function<const Sprite*(std::string_view name)> fn);
    const Sprite* FindSprite(std::string_view name) const;
    // Bumped when the resolver changes, so images look their sprites up again.
    std::uint64_t SpriteGeneration() const { return spriteGeneration; }
    void SetSoundPlayer(std::function<void(std::string_view sound)> fn) { sounds = std::move(fn); }
    void PlaySound(std::string_view sound) const;

    // Frame. UpdateLayout runs from the loop's LateUpdate; tests and tools may call it directly.
    void UpdateLayout();
    // Recomputes the layouts below `node` now, changed or not.
    void ForceLayout(Node& node);
    // Draws every canvas in sort order. The caller cleared colour and stencil.
    void Draw(Renderer2D& renderer, GlyphAtlas& glyphs);

    // Pointer input in screen pixels, y up. One pointer at a time drives the UI.
    void PointerDown(glm::vec2 screenPoint, int pointerId = 0);
    void PointerMove(glm::vec2 screenPoint, int pointerId = 0);
    void PointerUp(glm::vec2 screenPoint, int pointerId = 0);
    // Ends a press without a click: the touch was cancelled, input was locked, or the game lost
    // the focus or went to the background (which the loop tells, so that comes by itself).
    void CancelPointer();
    // Every press, hit or not, with its screen point: touch effects.
    Signal<glm::vec2>& PointerPressed() { return pointerPressed; }
    // The end of every press the UI took, with its screen point, after its targets were told.
    Signal<glm::vec2>& PointerReleased() { return pointerReleased; }
    // The end of a press the UI took that was cancelled instead of released.
    Signal<>& PointerCancelled() { return pointerCancelled; }
    void Wheel(glm::vec2 screenPoint, glm::vec2 steps);
    bool IsPressed() const;
    // Where the pointer that is down stands now (screen pixels), or none while none is down.
    std::optional<glm::vec2> PressPoint() const;
    // Text and keys go to the focused text target.
    void TextInput(std::string_view utf8);
    // A key goes to the focused text field; without one it is told to the listeners of
    // `KeyPressed` (the arrow keys of a desktop or a phone with a keyboard).
    void KeyDown(UiKey key);
    Signal<UiKey>& KeyPressed() { return keyPressed; }
    // A letter key of a hardware keyboard ('a' to 'z'), told to listeners while no text field
    // has the focus: shortcuts of a desktop or a phone with a keyboard.
    void LetterKeyDown(char letter);
    Signal<char>& LetterKeyPressed() { return letterKeyPressed; }
    void SetFocus(Component* target);
    Component* Focused() const;
    // Told when a text field gains (true) or loses (false) the focus: the platform shows or
    // hides its keyboard.
    void SetTextInputListener(std::function<void(bool active)> fn) {
        textInputListener = std::move(fn);
    }

    InputLock LockInput() { return InputLock(*this); }
    bool InputLocked() const { return lockCount > 0; }

    // The topmost raycast target under a screen point, or null.
    RectTransform* HitTest(glm::vec2 screenPoint);
    // Where a node's rectangle lies on the screen, in pixels (fraction 0.5 = its centre).
    glm::vec2 ScreenPointOf(const RectTransform& rect, glm::vec2 fraction = {0.5f, 0.5f}) const;
    // Whether a press on the centre of `node` reaches it (or something inside it): the node is
    // shown, on a live canvas, and not covered.
    bool IsReachable(const Node& node);
    // Screen-space rectangle of a node in pixels.
    Rect ScreenRectOf(const RectTransform& rect) const;

    // Draws and hit-tests `node` at sort order `order`, above its own canvas.
    void Lift(Node& node, int order);
    void Unlift(Node& node);

    // Live canvases, in no particular order.
    const std::vector<Canvas*>& Canvases() const { return canvases; }
    int HighestSortOrder() const;

    // Press timing, in milliseconds and canvas units.
    double holdMs = 500;
    float dragThreshold = 16;
    float swipeMinDistance = 120;
    double swipeMaxMs = 400;

private:
    friend class Canvas;
    friend class InputLock;
    struct Layer;
    struct Press;
    struct DrawState;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void BuildLayers();
    void LayoutTree(RectTransform& rect, bool force);
    void DrawTree(const RectTransform& rect, UiDrawContext& context, bool layerRoot);
    RectTransform* HitTree(RectTransform& rect, glm::vec2 point, bool layerRoot);
    RectTransform* HitTest(glm::vec2 screenPoint, float* scale);
    void CheckHold();
    PointerEvent MakeEvent(glm::vec2 screenPoint) const;
    void Unlock();

    Loop& loop;
    UiSystem* previous = nullptr;
    std::vector<std::uint64_t> hooks;
    Connection focusLost;
    Connection paused;
    glm::ivec2 screen{1080, 1920};
    std::optional<Rect> safeArea;
    const FontLibrary* fonts = nullptr;
    std::shared_ptr<const Theme> theme;
    std::function<std::string(std::string_view)> translator;
    std::function<bool(std::string_view)> textChecker;
    std::function<const Sprite*(std::string_view)> spriteResolver;
    std::uint64_t spriteGeneration = 1;
    std::function<void(std::string_view)> sounds;
    std::function<void(bool)> textInputListener;
    Signal<glm::vec2> pointerPressed;
    Signal<glm::vec2> pointerReleased;
    Signal<> pointerCancelled;
    Signal<UiKey> keyPressed;
    Signal<char> letterKeyPressed;

    std::vector<Canvas*> canvases;
    std::uint64_t canvasSequence = 0;
    std::vector<std::weak_ptr<RectTransform>> lifted;
    std::vector<Layer> layers;
    std::unique_ptr<Press> press;
    std::weak_ptr<Object> focus;
    int lockCount = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::InputLock;
using Engine::UiSystem;
}  // namespace Velkar
