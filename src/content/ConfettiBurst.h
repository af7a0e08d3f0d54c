#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace railslide::platform {
class Image;
}

namespace railslide::content {

// The level-complete "particles": bits of paper that pop in around the stars and fade. The
// interface only switches the object on; a delayed disabler beside it switches it off.
class ConfettiBurst : public platform::Component {
public:
    std::vector<platform::Image*> pieces;

protected:
    void OnEnable() override;
};

}  // namespace railslide::content
