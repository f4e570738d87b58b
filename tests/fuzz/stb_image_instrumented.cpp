// The picture decoder compiled into the fuzz target, from the same stb_image.h the system's
// prebuilt library is made of. The executable's copy takes the place of the library's for every
// caller, so the fuzzer sees inside the decoder and the sanitizers check its reads and writes.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
