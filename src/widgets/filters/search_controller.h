// The search field above searchable lists: a text field and a search button that is usable only
// while there is text; a tap reports the text.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"

namespace Velkar {

class SearchController : public Engine::Component {
public:
    VELKAR_CLONE(SearchController)
    const std::string& CurrentInput() const { return input->Text(); }
    void ResetInput();
    void LimitInput(int limit);
    void OnTapSearch();

    // Never raised with an empty text.
    std::function<void(const std::string& text)> OnSearch;

protected:
    void OnAwake() override;
    void Update() override;

private:
    void OnTextChanged();
    // The field had the focus at the last frame.
    bool selected = false;

    VELKAR_BIND(Engine::Button, searchButton);
    VELKAR_BIND(Engine::TextField, input);
};

}  // namespace Velkar
