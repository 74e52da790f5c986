// The one list of everything the client is made of.
#pragma once

namespace Velkar {

class Game;

// Calls the register function of every layer and feature, in layer order: their tags,
// controllers, scenes, managers, badge nodes, layouts, texts and gallery entries.
void RegisterAll(Game& game);

}  // namespace Velkar
