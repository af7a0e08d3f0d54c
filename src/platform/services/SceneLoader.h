#pragma once

#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"

namespace railslide::platform {

class Runtime;
class SceneFade;

// Loads scenes behind a fade: an overlay canvas ("sceneFade", above every other canvas)
// fades to black, the scene loads at the end of the frame the screen is fully black, and the
// overlay fades away again in the frames after. While it is up it takes every press, so a
// second tap cannot start a second load; a load asked for during a fade is ignored.
class SceneLoader {
public:
    static constexpr const char* OverlayName = "sceneFade";

    // The one the services scope installed, else a stand-in of the same kind.
    static SceneLoader& Instance();
    // Installs one (not owned); null puts the stand-in back.
    static void SetInstance(SceneLoader* installed);

    // False, with a log line for an unknown scene, when nothing was started.
    bool LoadScene(std::string_view name);
    // The program's first scene: the screen starts black, the scene loads at once (at the end
    // of the frame when asked inside one) and fades in.
    bool LoadMenuAtStartup(std::string_view menuScene);
    bool IsLoading() const;

    float fadeOutSeconds = 0.3f;
    float fadeInSeconds = 0.3f;

private:
    SceneFade* FindFade(Runtime& runtime) const;
    SceneFade& FadeOf(Runtime& runtime);

    mutable Handle<SceneFade> fade;
    mutable std::uint32_t fadeRuntime = 0;
};

}  // namespace railslide::platform
