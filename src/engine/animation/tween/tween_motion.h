#pragma once

// What the running tweens say of an object, for checks that look at the screen from outside.

namespace Velkar::Engine {

class Object;

// Whether a tween that ends by itself is still running on `object`: it is on its way somewhere.
// A tween that loops for ever is not counted, since it never arrives.
bool IsMovingByTween(const Object& object);

}  // namespace Velkar::Engine
