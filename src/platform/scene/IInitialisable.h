#pragma once

namespace railslide::platform {

// A data asset that must be set up once at start-up, before any scene asks it for anything
// (the levels database makes itself the game's database). Init may run again on a later
// start-up pass and must then do nothing harmful.
class IInitialisable {
public:
    virtual ~IInitialisable() = default;
    virtual void Init() = 0;
};

}  // namespace railslide::platform
