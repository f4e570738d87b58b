/*
 * Asks for the object's RectTransform as soon as the mask wakes.
 */
#include "platform/ui/mask.h"

#include "platform/ui/rect_transform.h"

namespace zd {

void Mask::awake() {
    rect_transform_of(object());
}

}  // namespace zd
