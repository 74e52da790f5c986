// The collect-heroes event's data load, run by the server service's feature loads.
#pragma once

namespace Velkar {

// Binds the server service's loader of the event's data: a success replaces the save's record,
// a refusal keeps it and tells nobody.
void BindCollectHeroesLoader();

}  // namespace Velkar
