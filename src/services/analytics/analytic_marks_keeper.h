// Keeps the analytics marks stored: they are written again whenever the app gains or loses the
// focus, pauses or resumes, and when it quits, so that a mark set during a run survives it.
#pragma once

#include "engine/scene/component.h"

namespace Velkar {

class AnalyticMarksKeeper : public Engine::Component {
public:
    // Puts the keeper into the persistent scene, once.
    static AnalyticMarksKeeper* Start();

    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnQuit() override;

protected:
    void OnObjectDestroyed() override;
};

}  // namespace Velkar
