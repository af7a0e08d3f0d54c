// The single home of stb_truetype, which only the font baking tool uses; compiled without our
// warning flags, as it is not our code.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
