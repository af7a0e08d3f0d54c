#include "content/Turntable.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace railslide::content {

void Turntable::Update() {
    angle = std::fmod(angle + degreesPerSecond * platform::Time::DeltaTime(), 360.0f);
    transform.SetLocalEulerAngles(Vec3(0.0f, angle, 0.0f));
}

}  // namespace railslide::content
