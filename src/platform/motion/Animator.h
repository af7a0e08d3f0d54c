#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/StringHash.h"
#include "platform/motion/AnimationClip.h"
#include "platform/scene/Component.h"

namespace railslide::platform {

class Runtime;

// Plays the clip bound to a trigger. Game code only fires triggers; the clips come from the
// object's template. A trigger starts its clip from the beginning (replacing whatever was
// playing) in the animators slot of the same frame, where it is posed at t = 0; from the next
// frame it advances by scaled time. A trigger without a clip, or fired while the object is
// inactive, does nothing. Switching the object off stops the clip where it stands.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // FNV-1a, 32 bits: the same id for a name on every platform and in every run.
    static constexpr int StringToHash(std::string_view name) { return StringHash(name); }

    void AddClip(std::string_view trigger, AnimationClip clip);
    void AddClip(int triggerId, AnimationClip clip);

    void SetTrigger(std::string_view name);
    void SetTrigger(int triggerId);

    bool IsPlaying() const { return current >= 0; }
    // The trigger id of the clip playing, or 0.
    int PlayingTrigger() const;
    float NormalizedTime() const;

    // Multiplies the clip time; 0 holds the pose.
    float speed = 1.0f;

    // The animators slot of a frame.
    void Advance(float deltaTime);

protected:
    void OnDisable() override;

private:
    struct Bound {
        int id;
        AnimationClip clip;
    };
    int IndexOf(int triggerId) const;
    void Sample(std::size_t index, float t);
    // Fires the events of clip `index` with time in (from, to]; false if one of them started
    // another clip or stopped this one.
    bool Fire(std::size_t index, double from, double to, std::uint32_t serial);

    Runtime& runtime;
    std::vector<Bound> clips;
    int current = -1;
    double clipTime = 0.0;
    bool posedStart = false;
    bool firing = false;
    std::uint32_t playSerial = 0;
    AnimationPose startPose;
};

}  // namespace railslide::platform
