// A small player and configuration for showing the summon screens without signing in.
#pragma once

namespace Velkar {

// Gives the server service a sample save and configuration when it holds none.
void EnsureSampleSummonData();

}  // namespace Velkar
