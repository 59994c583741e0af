// Pictures and text of the screen for tests and scripted runs.
#include "platform/headless/Snapshot.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/raster/Font.h"

namespace platform {

// Saves the visible page as a PNG through libpng, reads such a picture back, and turns the text
// rows into UTF-8. Pixels go row by row from the top left in both directions, so a written and a
// reread picture can be compared index by index. The functions keep no state between calls and
// report failure by returning false.
bool WritePng(const Screen& screen, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // With no error handler given, libpng jumps back to this setjmp on a later error, so this one
  // branch cleans up for every failed step below.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  const int w = screen.width(), h = screen.height();
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(w) * 3);
  const uint8_t* data = screen.PageData(screen.visible_page());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Page bytes are palette indexes: at width 640 the pixel x = 10, y = 2 is byte 1290.
      const Rgb c = screen.PaletteRgb(data[static_cast<size_t>(y) * w + x]);
      row[static_cast<size_t>(x) * 3] = c.r;
      row[static_cast<size_t>(x) * 3 + 1] = c.g;
      row[static_cast<size_t>(x) * 3 + 2] = c.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk can first show here.
  return std::fclose(f) == 0;
}

// The outputs are set only after a full decode; a failure leaves them untouched.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<Rgb>* pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> buf(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  pixels->resize(static_cast<size_t>(*width) * *height);
  for (size_t i = 0; i < pixels->size(); ++i)
    (*pixels)[i] = Rgb{buf[i * 3], buf[i * 3 + 1], buf[i * 3 + 2]};
  return true;
}

std::string TextDump(const Screen& screen) {
  std::string out;
  // Screen rows count from 1.
  for (int r = 1; r <= screen.rows(); ++r) {
    for (char c : screen.RowText(r)) out += Cp437ToUtf8(static_cast<unsigned char>(c));
    out += '\n';
  }
  return out;
}

bool WriteTextDump(const Screen& screen, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  f << TextDump(screen);
  // Flushing first lets a failed write show in the stream state; a file that did not open gives
  // false as well.
  f.flush();
  return static_cast<bool>(f);
}

}  // namespace platform
