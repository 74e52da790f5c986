// Refills a plain container with one pooled view per datum: short lists of reward cells, price
// tags, stat rows and markers that are not worth virtualising.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Velkar::Engine {
class LinearLayout;
}

namespace Velkar {

// An entry animation on a pooled view, replayed by the filler with the view's shown index so
// that concrete kinds can stagger their start.
class ContainerAnimation : public Engine::Component {
public:
    virtual void StartAnimation(int index) = 0;
};

// The views of a container are the caller's list, which only grows: view i always shows shown
// datum i. Views are re-used, clones are made from the (inactive) template for missing ones, and
// left-over views are hidden, never destroyed.
class ContainerUtilities {
public:
    // Spaces a row so that `amount` of its children (and half of the next with `half`) fill its
    // parent's width.
    static void FixSpacingLayoutGroup(Engine::LinearLayout* horizontalLayoutGroup, int amount,
                                      bool half);

    template <class View, class Data>
    using IndexedUpdate = std::function<void(View&, const Data&, int)>;
    template <class View, class Data>
    using Update = std::function<void(View&, const Data&)>;
    template <class Data>
    using Condition = std::function<bool(const Data&)>;

    // The working form: filter, grow the pool, show and fill one view per shown datum in order
    // as the last children of their parent, hide the rest.
    template <class View, class Data>
    static void UpdateContainer(std::vector<std::shared_ptr<View>>& pool,
                                const std::shared_ptr<View>& prefab, Engine::Node& container,
                                const std::vector<Data>& data, IndexedUpdate<View, Data> onUpdate,
                                Condition<Data> condition = {}, bool checkAnimation = false) {
        for (auto& view : pool) NodeOf(*view).SetActive(false);
        NodeOf(*prefab).SetActive(false);
        std::vector<const Data*> shown;
        shown.reserve(data.size());
        for (const Data& datum : data)
            if (!condition || condition(datum)) shown.push_back(&datum);
        while (pool.size() < shown.size()) pool.push_back(Clone(prefab, container));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            Engine::Node& node = NodeOf(*pool[i]);
            node.SetAsLastSibling();
            node.SetActive(true);
            if (onUpdate) onUpdate(*pool[i], *shown[i], static_cast<int>(i));
            if (checkAnimation) StartAnimations(node, static_cast<int>(i));
        }
        for (std::size_t i = shown.size(); i < pool.size(); ++i) NodeOf(*pool[i]).SetActive(false);
    }

    // The most used form: a callback without the index.
    template <class View, class Data>
    static void UpdateContainer(std::vector<std::shared_ptr<View>>& pool,
                                const std::shared_ptr<View>& prefab, Engine::Node& container,
                                const std::vector<Data>& data, Update<View, Data> onUpdate,
                                Condition<Data> condition = {}, bool checkAnimation = false) {
        IndexedUpdate<View, Data> indexed;
        if (onUpdate)
            indexed = [update = std::move(onUpdate)](View& view, const Data& datum, int) {
                update(view, datum);
            };
        UpdateContainer(pool, prefab, container, data, std::move(indexed), std::move(condition),
                        checkAnimation);
    }

    // `amount` views, each given its index.
    template <class View>
    static void UpdateContainer(std::vector<std::shared_ptr<View>>& pool,
                                const std::shared_ptr<View>& prefab, Engine::Node& container,
                                int amount, std::function<void(View&, int)> onUpdate,
                                bool checkAnimation = false) {
        std::vector<int> indices;
        for (int i = 0; i < amount; ++i) indices.push_back(i);
        IndexedUpdate<View, int> indexed;
        if (onUpdate)
            indexed = [update = std::move(onUpdate)](View& view, const int& index, int) {
                update(view, index);
            };
        UpdateContainer(pool, prefab, container, indices, std::move(indexed), Condition<int>{},
                        checkAnimation);
    }

private:
    static Engine::Node& NodeOf(Engine::Node& node) { return node; }
    static Engine::Node& NodeOf(Engine::Component& component) { return *component.GetNode(); }

    template <class View>
    static std::shared_ptr<View> Clone(const std::shared_ptr<View>& prefab,
                                       Engine::Node& container) {
        auto copy = Engine::Instantiate(NodeOf(*prefab).template Self<Engine::Node>(),
                                        container.Self<Engine::Node>());
        copy->SetActive(false);
        if constexpr (std::is_same_v<View, Engine::Node>) {
            return copy;
        } else {
            return copy->template Get<View>();
        }
    }

    static void StartAnimations(Engine::Node& node, int index) {
        for (const auto& animation : node.GetAll<ContainerAnimation>())
            if (animation->IsActiveAndEnabled()) animation->StartAnimation(index);
    }
};

}  // namespace Velkar
