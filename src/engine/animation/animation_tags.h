// Layout tags of the animation module: particle bursts placed in screens' layouts.
#pragma once

namespace Velkar::Engine {

class LayoutLoader;

// Registers <Particles>: a UI node (every UI attribute) with a particle emitter at its centre:
//   rate, burst="count" (at the start of each cycle), duration, loop, max, lifetime="min,max",
//   speed="min,max", particleSize="min,max", sizeEnd, from, middle, to (colours over life),
//   gravity="x,y", drag, shape="point|cone|sphere|circle", radius, angle, additive,
//   playOnEnable, unscaled, seed; and colour, raycast, greyed as any graphic.
void RegisterAnimationTags(LayoutLoader& layouts);

}  // namespace Velkar::Engine
