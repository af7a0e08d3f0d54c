#include "flow/DemoRewardedVideo.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/Runtime.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace railslide {

using namespace platform;

namespace {

constexpr int OverlaySortOrder = 900;

class DemoVideoPlayer : public Component {
public:
    Text* countdown = nullptr;

    bool IsPlaying() const { return playing; }

    // The -1 matches no countdown value, so the first number is written at once, even if the last
    // video stopped on the same one.
    void Play(float seconds, RewardedVideoNetwork::Report onEnd) {
        length = seconds;
        elapsed = 0.0;
        shownSeconds = -1;
        report = std::move(onEnd);
        playing = true;
        gameObject.SetActive(true);
        ShowCountdown();
    }

    // The check on playing lets one report out for each Play, whichever comes first, the end or
    // the close button.
    void Finish(bool hasReward) {
        if (!playing) return;
        playing = false;
        gameObject.SetActive(false);
        // The report leaves the member before it is called: the callee may start the next video,
        // and Play would then store a new report here.
        RewardedVideoNetwork::Report done = std::move(report);
        report = nullptr;
        if (done) done(hasReward);
    }

protected:
    void Update() override {
        if (!playing) return;
        elapsed += Time::UnscaledDeltaTime();
        if (Time::HasElapsed(elapsed, length)) {
            Finish(true);
            return;
        }
        ShowCountdown();
    }

private:
    void ShowCountdown() {
        // Rounds up, so a length of 5 starts at "5". The small subtraction absorbs rounding error:
        // a remainder of 3.0000000001 shows 3, where a bare ceil would show 4.
        const int seconds = static_cast<int>(std::ceil(static_cast<double>(length) - elapsed - 1e-6));
        if (seconds == shownSeconds || !countdown) return;
        shownSeconds = seconds;
        countdown->text = "Reward in " + std::to_string(seconds);
    }

    RewardedVideoNetwork::Report report;
    float length = 0.0f;
    double elapsed = 0.0;
    int shownSeconds = -1;
    bool playing = false;
};

DemoVideoPlayer* FindPlayer(Runtime& runtime) {
    GameObject* root = runtime.scenes.FindRoot(DemoRewardedVideo::OverlayName);
    return root ? root->GetComponent<DemoVideoPlayer>() : nullptr;
}

DemoVideoPlayer& BuildPlayer() {
    Canvas& canvas = Widgets::CreateCanvas(DemoRewardedVideo::OverlayName, OverlaySortOrder);
    canvas.modal = true;
    GameObject& root = canvas.gameObject;
    DontDestroyOnLoad(root);
    // The whole screen takes the presses, so the game beneath cannot be tapped or swiped
    // mid-video.
    Image& backdrop = Widgets::CreatePanel(root.transform, {}, Color(0.05f, 0.05f, 0.08f, 1.0f));
    Text& title = Widgets::CreateText(backdrop.transform, {}, "Demo video", 90.0f);
    RectTransform::Of(title.gameObject).SetAnchor({0.5f, 0.6f}).SetSize({900.0f, 140.0f});
    Text& countdown = Widgets::CreateText(backdrop.transform, "videoCountdown", {}, 70.0f,
                                          Color(0.8f, 0.8f, 0.85f, 1.0f));
    RectTransform::Of(countdown.gameObject).SetAnchor({0.5f, 0.5f}).SetSize({900.0f, 120.0f});
    Button& close = Widgets::CreateButton(backdrop.transform, "closeVideoButton", "RoundedRect",
                                          Color(0.3f, 0.3f, 0.35f, 1.0f), {260.0f, 120.0f}, "Close", 50.0f);
    RectTransform::Of(close.gameObject).SetAnchor({1.0f, 1.0f}).SetPosition({-40.0f, -80.0f});
    DemoVideoPlayer& player = root.AddComponent<DemoVideoPlayer>();
    player.countdown = &countdown;
    close.onClick.Add(&player, [&player] { player.Finish(false); });
    root.SetActive(false);
    return player;
}

}  // namespace

// On false the report is dropped uncalled: there is no runtime, or a video is already playing.
bool DemoRewardedVideo::Show(Report report) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return false;
    DemoVideoPlayer* player = FindPlayer(*runtime);
    if (!player) player = &BuildPlayer();
    if (player->IsPlaying()) return false;
    player->Play(ServiceSettings::Instance().demoVideoSeconds, std::move(report));
    return true;
}

// Only looks the overlay up; asking never builds one.
bool DemoRewardedVideo::IsShowing() const {
    Runtime* runtime = Runtime::CurrentOrNull();
    const DemoVideoPlayer* player = runtime ? FindPlayer(*runtime) : nullptr;
    return player && player->IsPlaying();
}

}  // namespace railslide
