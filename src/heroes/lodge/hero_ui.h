// Small helpers the account-wide hero screens share: texts, the toast, configuration rows and
// sprites by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Velkar {

class CharacterCardViewItem;
struct FollowerCharacter;
struct Item;
struct DicItem;
namespace Engine {
struct Sprite;
class Node;
}  // namespace Engine

namespace HeroUi {

const FollowerCharacter* RowOf(const std::string& characterId);
const Engine::Sprite* Sprite(std::string_view name);
// The hero card inside `box`; cards rename their node after the hero they show, so screens
// keep hold of the box around each.
CharacterCardViewItem& CardIn(const Engine::Node& box);
// Items summed by id, in the order of first appearance.
DicItem Summed(const std::vector<Item>& items);
// The overlay's mid-screen toast (the standard one before the overlay exists).
void MidToast(std::string text);

}  // namespace HeroUi
}  // namespace Velkar
