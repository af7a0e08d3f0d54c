/*
 * Runs scene changes behind one black overlay that is kept between loads. LoadScene checks the
 * name, gets the overlay from FadeOf and starts nothing while its busy flag is set; otherwise two
 * tweens, chained through their completion callbacks, fade out, load the scene and fade in.
 * LoadMenuAtStartup skips the fade-out and loads under an overlay that is black from the start.
 * IsLoading reports the same busy flag.
 */
#include "platform/services/SceneLoader.h"

#include <string>

#include "platform/Runtime.h"
#include "platform/core/Log.h"
#include "platform/core/StandIn.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"

namespace railslide::platform {

namespace {
constexpr int OverlaySortOrder = 1000;
}  // namespace

class SceneFade : public Component {
public:
    CanvasGroup* group = nullptr;
    // Spans the fade-out, the load and the fade-in, and is cleared only when the last tween
    // completes: with 0.3 s each way, a load asked for 0.5 s after the first is still refused.
    bool busy = false;

    void FadeOutThenLoad(std::string_view scene, float outSeconds, float inSeconds) {
        busy = true;
        // Copied, because the callback reads the name outSeconds later, when the caller's view may
        // no longer be valid.
        target.assign(scene);
        fadeInSeconds = inSeconds;
        gameObject.SetActive(true);
        group->alpha = 0.0f;
        Tweens::Alpha(*group, 1.0f, outSeconds).OnComplete([this] {
            SceneManager::LoadScene(target);
            FadeIn();
        });
    }

    void StartBlack(float inSeconds) {
        busy = true;
        fadeInSeconds = inSeconds;
        gameObject.SetActive(true);
        group->alpha = 1.0f;
        FadeIn();
    }

private:
    // Made in the frame of the load, the tween starts counting in the next, so the new scene
    // is first drawn fully covered.
    void FadeIn() {
        Tweens::Alpha(*group, 0.0f, fadeInSeconds).OnComplete([this] {
            gameObject.SetActive(false);
            busy = false;
        });
    }

    std::string target;
    float fadeInSeconds = 0.0f;
};

// The overlay is made once a runtime, by FadeOf, and lives as long as the runtime: kept here
// for the runtime it was looked for in, it is never searched for by name in a frame.
SceneFade* SceneLoader::FindFade(Runtime& runtime) const {
    // A miss is remembered too: the serial is stored beside a null fade, so IsLoading does not
    // search again before FadeOf has made the overlay.
    if (fadeRuntime != runtime.Serial()) {
        GameObject* root = runtime.scenes.FindRoot(SceneLoader::OverlayName);
        fade = root ? root->GetComponent<SceneFade>() : nullptr;
        fadeRuntime = runtime.Serial();
    }
    return fade.Get();
}

SceneFade& SceneLoader::FadeOf(Runtime& runtime) {
    if (SceneFade* found = FindFade(runtime)) return *found;
    Canvas& canvas = Widgets::CreateCanvas(SceneLoader::OverlayName, OverlaySortOrder);
    canvas.holdsInput = true;
    GameObject& root = canvas.gameObject;
    // The overlay has to outlive the scene it covers, since its own callback starts the fade-in
    // after the load.
    DontDestroyOnLoad(root);
    SceneFade& created = root.AddComponent<SceneFade>();
    // Must be set before a fade starts: both fades use the group without a null check.
    created.group = &root.AddComponent<CanvasGroup>();
    Widgets::CreatePanel(root.transform, {}, Color(0.0f, 0.0f, 0.0f, 1.0f));
    root.SetActive(false);
    // Replaces the null that FindFade has just recorded for this runtime; without it the next load
    // would build a second overlay.
    this->fade = &created;
    fadeRuntime = runtime.Serial();
    return created;
}

namespace {
SceneLoader*& InstalledSceneLoader() {
    static SceneLoader* installed = nullptr;
    return installed;
}
}  // namespace

SceneLoader& SceneLoader::Instance() {
    return InstalledSceneLoader() ? *InstalledSceneLoader() : StandIn<SceneLoader>("The scene loader");
}

void SceneLoader::SetInstance(SceneLoader* installed) { InstalledSceneLoader() = installed; }

bool SceneLoader::LoadScene(std::string_view name) {
    Runtime& runtime = Runtime::Current();
    if (!runtime.scenes.IsRegistered(name)) {
        Log::Error("Scene is not registered: " + std::string(name));
        return false;
    }
    SceneFade& fade = FadeOf(runtime);
    if (fade.busy) return false;
    fade.FadeOutThenLoad(name, fadeOutSeconds, fadeInSeconds);
    return true;
}

bool SceneLoader::LoadMenuAtStartup(std::string_view menuScene) {
    Runtime& runtime = Runtime::Current();
    if (!runtime.scenes.IsRegistered(menuScene)) {
        Log::Error("Scene is not registered: " + std::string(menuScene));
        return false;
    }
    SceneFade& fade = FadeOf(runtime);
    // Covers the screen before the load is asked for, so the menu first shows through the fade-in.
    fade.StartBlack(fadeInSeconds);
    return runtime.scenes.LoadNow(menuScene);
}

bool SceneLoader::IsLoading() const {
    // Only looks and never creates: no current runtime, or no overlay yet, counts as not loading.
    Runtime* runtime = Runtime::CurrentOrNull();
    const SceneFade* found = runtime ? FindFade(*runtime) : nullptr;
    return found && found->busy;
}

}  // namespace railslide::platform
