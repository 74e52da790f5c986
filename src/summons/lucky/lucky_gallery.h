// The gallery's pictures of the lucky spin and its reward popup.
#pragma once

namespace Velkar {

class Gallery;

void AddLuckySpinGallery(Gallery& gallery);

}  // namespace Velkar
