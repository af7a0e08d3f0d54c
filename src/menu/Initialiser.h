#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"

namespace railslide {

// Sets up the game's data assets when the start-up scene is created, in list order. Assets
// without a start-up Init, and empty slots, are passed over.
//
// The engine cannot take a single component off an object, so once its work is done the
// initialiser stays behind inert: it has no per-frame work and never runs again.
class Initialiser : public platform::Component {
public:
    std::vector<platform::DataAsset*> m_InitObjects;

    bool HasRun() const { return done; }

protected:
    void Awake() override;

private:
    bool done = false;
};

}  // namespace railslide
