// What the battle view adds to a game: the battlefield's gallery pictures.
#pragma once

namespace Velkar {

class Gallery;

void RegisterBattleView(Gallery* gallery);

}  // namespace Velkar
