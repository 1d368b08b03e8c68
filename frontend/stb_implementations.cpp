// The one place the font rasteriser, its rectangle packer and the PNG writer are compiled.
// (The PNG decoder is compiled in platform/render/png_image.cpp.)

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
