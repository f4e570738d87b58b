/*
 * Adds the toolkit's components to the shared TypeRegistry instance. A new component type needs a
 * line here to be registered by this call. Physics2D is absent because it is no component, just a
 * set of static functions.
 */
#include "platform/ui/register.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/physics_2d.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace zd {

void register_ui_types() {
    auto& r = TypeRegistry::instance();
    r.add<RectTransform>();
    r.add<Canvas>();
    r.add<CanvasGroup>();
    r.add<Image>();
    r.add<RawImage>();
    r.add<Text>();
    r.add<Selectable>();
    r.add<Button>();
    r.add<Toggle>();
    r.add<Slider>();
    r.add<ScrollRect>();
    r.add<Mask>();
    r.add<EventSystem>();
    r.add<BoxCollider2D>();
    r.add<Rigidbody2D>();
}

}  // namespace zd
