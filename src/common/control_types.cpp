/*
 * Decides whether tilt steering is available; without the app service it counts as unavailable.
 */
#include "common/control_types.h"

#include "platform/services/app_services.h"

namespace zd {

namespace controls {

bool tilt_offered(Engine& engine) {
    auto* app = engine.service<AppServices>();
    return app && app->tilt_sensor();
}

int usable(Engine& engine, int type) {
    // Without a sensor, 1 becomes 0; other types pass through unchecked, even unknown ones.
    return type == kTilt && !tilt_offered(engine) ? kButtons : type;
}

}  // namespace controls

void TiltSensorOnly::on_enable() {
    if (!controls::tilt_offered(engine())) object().set_active(false);
}

}  // namespace zd
