// Breeding two heroes into eggs, unlocking eggs into hero boxes and opening boxes into heroes.
#pragma once

namespace Velkar::Sandbox {

class Router;

void RegisterBreedRoutes(Router& router);

}  // namespace Velkar::Sandbox
