/*
 * Runs the rating prompt as a single component that outlives scene changes. Opening the prompt
 * clears the choice and hooks the star buttons to selectStar, which keeps the count and paints the
 * row. Submitting or cancelling hides the canvas and writes the answer to the settings store, and
 * a stored RatingDone of 1 keeps later openings from showing anything.
 */
#include "flow/RatingManager.h"

#include <algorithm>
#include <string>

#include "flow/KeyActions.h"
#include "flow/SettingsKeys.h"
#include "platform/Runtime.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SystemServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace railslide {

using namespace platform;

InstanceSlot<RatingManager> RatingManager::Instance;

namespace {

constexpr Color ChosenColour{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr Color PlainColour{1.0f, 1.0f, 1.0f, 1.0f};

int Stored(const char* key) { return SettingsStore::Instance().GetInt(key); }

void Store(const char* key, int value) { SettingsStore::Instance().SetInt(key, value); }

}  // namespace

void RatingManager::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject);
        return;
    }
    Instance.Set(*this);
    Runtime::Current().scenes.MoveToPersistent(gameObject);
    gameOverCount = std::max(0, Stored(SettingsKeys::GameOverCount));
}

// A duplicate destroyed in Awake ends here too, so the slot is cleared only when it holds this
// very object.
void RatingManager::OnDestroy() { Instance.ClearIf(*this); }

void RatingManager::PrepareRatingPrompt() {
    if (Stored(SettingsKeys::RatingDone) == 1) return;
    if (canvas) canvas->SetActive(true);
    currentRating = 0;
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        if (!starButtons[i]) continue;
        if (Button* button = starButtons[i]->GetComponent<Button>()) {
            const int id = static_cast<int>(i);
            button->onClick.Add(this, [this, id] { selectStar(id); });
        }
    }
}

// The rating climbs with the loop up to id + 1: id 2 in a row of five paints three stars and gives
// 3. A missing star still counts, it is just not painted.
void RatingManager::selectStar(int id) {
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        Image* image = starButtons[i] ? starButtons[i]->GetComponent<Image>() : nullptr;
        if (static_cast<int>(i) <= id) {
            if (image) image->colour = ChosenColour;
            currentRating = id + 1;
        } else if (image) {
            image->colour = PlainColour;
        }
    }
    Log::Info("Rating : " + std::to_string(currentRating));
}

void RatingManager::Update() {
    // IsOpen comes first because it also proves canvas is not null before it is dereferenced.
    if (!IsOpen() || !KeyActions::Heard(*canvas)) return;
    if (KeyActions::Back()) OnClickCancel();
    else if (KeyActions::Press()) OnClickSubmit();
}

// RatingDone stays as it was, so the prompt can open again another time.
void RatingManager::OnClickCancel() {
    if (canvas) canvas->SetActive(false);
    Store(SettingsKeys::FirstCheck, 1);
}

void RatingManager::OnClickSubmit() {
    // With no star chosen the prompt stays open and nothing is stored.
    if (currentRating < 1) return;
    if (canvas) canvas->SetActive(false);
    Store(SettingsKeys::RatingDone, 1);
    Store(SettingsKeys::FirstCheck, 1);
    SystemServices::Instance().OpenUrl(ServiceSettings::Instance().RatingAddress());
}

}  // namespace railslide
