// Binds the server service's loaders of the timed events' keepers.
#pragma once

namespace Velkar {

// The seven-day event, the online-time rewards and the idle-chest event: each load makes a new
// keeper. Call once the server service exists; binding again replaces the loaders.
void BindEventLoaders();

}  // namespace Velkar
