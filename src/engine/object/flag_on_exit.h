// A flag that a flow raises while it runs and that falls back on every way out of it, a
// cancellation or an error included: a claim under way, a tab switch, a popup being opened.
#pragma once

namespace Velkar::Engine {

// Gives `flag` the value `atExit` when the guard goes. The flag belongs to the object whose
// member flow holds the guard, which keeps that object alive until it ends.
class FlagOnExit {
public:
    explicit FlagOnExit(bool& flag, bool atExit = false) : flag(&flag), atExit(atExit) {}
    FlagOnExit(const FlagOnExit&) = delete;
    FlagOnExit& operator=(const FlagOnExit&) = delete;
    ~FlagOnExit() { *flag = atExit; }

private:
    bool* flag;
    bool atExit;
};

}  // namespace Velkar::Engine
