#pragma once

#include "grid/Index2.h"
#include "platform/scene/Handle.h"
#include "playfield/EnvironmentBehaviour.h"

namespace railslide {

class CellBehaviour;

// One end of the tunnel. The first two mines ever made in a scene hold the two slots and
// serve every level with mines, since the pool always hands out its oldest free objects.
class MineBehaviour : public EnvironmentBehaviour {
public:
    static platform::Handle<MineBehaviour> mineOneRef;
    static platform::Handle<MineBehaviour> mineTwoRef;

    platform::Handle<CellBehaviour> cellRef;

    Index2 IndexPosition() const { return Index2::FromWorld(transform.Position()); }
    // (0, 0) while the slot is empty.
    static Index2 FirstMineIndex();
    static Index2 SecondMineIndex();

    void Init(CellBehaviour& cellBehaviourRef);
    void UpdateRotation(Vec3 rotation);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnEnvironmentHide();
};

}  // namespace railslide
