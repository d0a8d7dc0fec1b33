/*
 * Shows a fill amount by resizing the image's rect instead of cutting the image, checked again
 * after each frame's updates.
 */
#include "foundation/round_fill.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"

namespace Do {

using namespace platform;

void RoundFill::Awake() {
    _image = GetComponent<Image>();
    _rt = GetComponent<RectTransform>();
    // Taken before Apply first shrinks the rect, since every later width is a share of it.
    if (_rt) _full = _rt->sizeDelta;
    if (_image && _image->type == Image::Type::Filled) _image->type = Image::Type::Sliced;
    Apply();
}

void RoundFill::Apply() {
    if (!_image || !_rt || _full.x <= 0) return;
    const float f = Mathf::Clamp01(_image->fillAmount);
    // For a full size of 200 by 40, fill 0.5 gives 100 by 40 and fill 0.1 gives 20 by 20.
    const float width = _full.x * f;
    // Below its own height the pill becomes a dot that shrinks to nothing.
    const float height = std::min(_full.y, width);
    const Vector2 size{width, height};
    if (_rt->sizeDelta.x != size.x || _rt->sizeDelta.y != size.y) _rt->sizeDelta = size;
}

}  // namespace Do
