// The number of screen openings asked of the screen managers of this process, for tools that
// time openings: a flow that opens several screens begins the last one's opening in the frame in
// which this number last changed.
#pragma once

namespace Velkar {

int ScreenOpeningsAsked();

}  // namespace Velkar
