// The single home of the stb image writer; compiled without our warning flags, as it is not
// our code.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
