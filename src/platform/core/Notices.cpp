/*
 * Keeps one current message with a countdown: showing replaces the text, restarts the time and
 * raises the serial, and running out clears the text. Topics outlive their messages and are
 * forgotten only on a reset.
 */
#include "platform/core/Notices.h"

namespace railslide::platform {

Notices& Notices::Instance() {
    static Notices notices;
    return notices;
}

void Notices::Show(std::string_view message, float seconds) {
    text.assign(message);
    // Zero, negative and NaN times fall back to the default.
    remaining = seconds > 0.0f ? seconds : DefaultSeconds;
    ++serial;
}

void Notices::ShowOnce(std::string_view topic, std::string_view message, float seconds) {
    for (const std::string& t : topicsShown) {
        if (t == topic) return;
    }
    topicsShown.emplace_back(topic);
    Show(message, seconds);
}

void Notices::Advance(float seconds) {
    if (remaining <= 0.0f) return;
    remaining -= seconds;
    if (remaining <= 0.0f) Clear();
}

void Notices::Clear() {
    remaining = 0.0f;
    text.clear();
}

void Notices::Reset() {
    Clear();
    topicsShown.clear();
}

}  // namespace railslide::platform
