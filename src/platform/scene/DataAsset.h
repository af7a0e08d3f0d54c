#pragma once

namespace railslide::platform {

// Something the game is given as data rather than built in a scene: the levels database, the
// store's products. Lists of assets hold them through this base.
class DataAsset {
public:
    virtual ~DataAsset() = default;
};

}  // namespace railslide::platform
