#pragma once

// The reader of untrusted JSON lives with the platform, whose own readers use it too.
#include "platform/storage/JsonReader.h"

namespace railslide {
using platform::JsonReader;
}  // namespace railslide
