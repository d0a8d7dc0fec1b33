// SkeletonGraphic: the interface skeleton keeps a RectTransform like every interface element.
#include "platform/skeleton/skeleton_graphic.h"

#include "platform/render/rect_transform.h"

namespace platform {

void SkeletonGraphic::Awake() {
    if (gameObject() && !GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    SkeletonRenderer::Awake();
}

}  // namespace platform
